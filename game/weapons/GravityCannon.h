#pragma once
// The gravity cannon: a force field in front of its muzzle pulls what enters it towards the
// cannon; its super hit turns the field round and strengthens it, a blast that pushes away.
// Two effects show which way the field works: the attract particles flow in, the push
// particles (with the blast that hurts) stream out.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/AreaEffector2D.h"
#include "game/weapons/Weapon.h"

namespace MyGame {

class GravityCannon : public Weapon {
  public:
    SR_COMPONENT(GravityCannon)

    engine::Ref<engine::AreaEffector2D> gravityField;
    engine::Ref<engine::GameObject> AttractFieldParticles;
    engine::Ref<engine::GameObject> PushFieldParticles;
    float superHitMagnitudeMultiplier = 3;

    // Taken at creation.
    float defaultAngle = 0;
    float defaultMagnitude = 0;

    void Awake() override;
    void SuperHit() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void EndPush();
    void ShowDirection(bool push);
};

}  // namespace MyGame
