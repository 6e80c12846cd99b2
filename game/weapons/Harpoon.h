#pragma once
// A harpoon gun. Its super hit shoots a hook on a rope; once the hook holds (in a fighter, a
// loose body or the ground) the holder is dragged towards it until the hook is gone.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/weapons/Weapon.h"

namespace engine {
class Rigidbody2D;
}  // namespace engine

namespace MyGame {

class Gun;

class Harpoon : public Weapon {
  public:
    SR_COMPONENT(Harpoon)

    engine::Ref<engine::Transform> ropeStartTransform;  // where the rope leaves the harpoon
    float attractionSpeed = 1;                          // force pulling the holder to the hook
    engine::Vector2 dir;                                // last pull direction
    Gun* gun = nullptr;
    engine::Rigidbody2D* stickmanBody = nullptr;  // the holder's main body

    bool AttractionEnabled() const { return attractionEnabled_; }
    void AttractionEnabled(bool value) { attractionEnabled_ = value; }

    void Awake() override;
    void Update() override;
    void SuperHit() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    bool attractionEnabled_ = false;
};

}  // namespace MyGame
