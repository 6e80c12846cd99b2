#pragma once
// The harpoon's hook. It draws the rope from the harpoon to itself; the first thing it strikes
// holds it: a body through the hook's fixed joint (it moves with it), static ground by stopping
// dead. From then on its harpoon drags the holder towards it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/CollisionHandler.h"

namespace engine {
class FixedJoint2D;
class LineRenderer;
class Rigidbody2D;
}  // namespace engine

namespace MyGame {

class Harpoon;

class Hook : public engine::Component, public engine::CollisionHandler {
  public:
    SR_COMPONENT(Hook)

    engine::Ref<engine::Transform> ropeStartTransform;  // set by the harpoon
    engine::Ref<engine::Transform> ropeEndTransform;    // the rope's eye on the hook
    engine::LineRenderer* rope = nullptr;
    engine::FixedJoint2D* joint = nullptr;
    engine::Rigidbody2D* rbody = nullptr;
    bool connected = false;

    MyGame::Harpoon* Harpoon() const;
    void Harpoon(MyGame::Harpoon* value);

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::Ref<MyGame::Harpoon> harpoon_;
};

}  // namespace MyGame
