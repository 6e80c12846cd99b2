#pragma once
// A flamethrower: its flame burns all the time, a "Fire" particle effect that sets alight the
// opponents it reaches, and a trigger in front of the nozzle hurts what stands in it (with the
// weapon's own damage and force). The super hit throws the flame superHitCoef times faster and
// stretches the trigger as far along the nozzle; the end puts both back as they were made.
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/DamageDealer.h"
#include "game/weapons/Weapon.h"

namespace MyGame {

class Flamethrower : public Weapon {
  public:
    SR_COMPONENT(Flamethrower)

    float superHitCoef = 3;
    engine::Ref<engine::ParticleSystem> flame;
    engine::Ref<engine::Collider2D> damageCollider;  // its local x runs along the flame
    engine::Vector3 startPosition;                   // the damage collider's, at creation
    engine::Vector3 startScale{1, 1, 1};
    engine::Vector2 defaultParticlesSpeed;  // the flame's start speed, at creation

    void Awake() override;
    void Start() override;
    void Update() override;
    void SuperHit() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void Shorten();
    engine::Ref<DamageDealer> burner_;  // the contact damage on the damage collider
};

}  // namespace MyGame
