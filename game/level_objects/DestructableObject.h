#pragma once
// A crate: DestroyObject leaves its splinters (particlesPrefab), plays the crate sound and
// removes the crate. It breaks by itself when a weapon strikes it or an impact pushes it harder
// than breakImpulse (0: only weapons and the level's own calls break it).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionHandler.h"

namespace MyGame::Objects {

class DestructableObject : public engine::Component, public engine::CollisionHandler {
  public:
    SR_COMPONENT(DestructableObject)

    engine::Ref<engine::GameObject> particlesPrefab;
    engine::Ref<engine::GameObject> particles;  // the splinters made by the last break
    bool breakOnWeaponHit = true;
    float breakImpulse = 0;  // N·s of one impact (the speed it gives times the crate's mass)

    void DestroyObject();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    bool broken_ = false;  // the object goes at the end of the frame; break once
};

}  // namespace MyGame::Objects
