#pragma once
// A crate: DestroyObject leaves its splinters (particlesPrefab), plays the crate sound and
// removes the crate. It breaks by itself when a weapon strikes it or one impact changes its speed
// by breakSpeed or more (0: only weapons and the level's own calls break it); a fighter standing
// on it or a crate resting on it changes its speed by little.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionHandler.h"
#include "engine/physics/Rigidbody2D.h"

namespace MyGame::Objects {

class DestructableObject : public engine::Component, public engine::CollisionHandler {
  public:
    SR_COMPONENT(DestructableObject)

    engine::Ref<engine::GameObject> particlesPrefab;
    engine::Ref<engine::GameObject> particles;  // the splinters made by the last break
    bool breakOnWeaponHit = true;
    float breakSpeed = 0;  // world units per second, the speed change of one impact

    void DestroyObject();

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void Impact(const engine::Collision2D& collision);
    bool broken_ = false;  // the object goes at the end of the frame; break once
    engine::Rigidbody2D* body_ = nullptr;
    engine::Vector2 stepStartVelocity_;  // contacts arrive after the step: what it had before
};

}  // namespace MyGame::Objects
