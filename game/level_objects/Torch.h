#pragma once
// A flame that burns for activeTime and is out for pauseTime, for ever once lit. The damage
// (a collider whose object carries the contact damage, and the flame's "Fire" particles that
// set fighters alight) follows the flame: switched on delayBeforeEnablingCollider after lighting.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/level_objects/ActivationReceiver.h"

namespace MyGame::Objects {

class Torch : public engine::Component, public ActivationReceiver {
  public:
    SR_COMPONENT(Torch)

    bool selfActive = false;
    float activeTime = 2;
    float pauseTime = 3;
    float delayBeforeEnablingCollider = 0;
    engine::Ref<engine::Collider2D> DamageCollider;
    bool active = false;
    engine::Ref<engine::ParticleSystem> particles;  // the flame, found before the first frame

    // Lights the flame and starts one more burn-and-pause cycle (running ones go on).
    void Activate() override;

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::Routine Burn();
    engine::Routine Rest();
    void SetDamage(bool on);
};

}  // namespace MyGame::Objects
