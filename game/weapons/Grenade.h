#pragma once
// A hand weapon whose super hit throws it: it leaves the hand along the stick, explodes on
// touching an opponent (or when the super hit's time runs out) and is back in the hand at once.
// In the hand it never explodes.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/weapons/Explosive.h"
#include "game/weapons/Weapon.h"

namespace MyGame {

class Grenade : public Weapon {
  public:
    SR_COMPONENT(Grenade)

    float shotCoef = 3;  // throw impulse factor

    // Run-time state.
    engine::Ref<Explosive> explosive;
    engine::Vector3 startPosition;  // local, in the hand
    float startRotation = 0;
    engine::Vector2 dir;
    int defaultLayer = 0;
    bool thrown = false;

    void SuperHit() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void onExploded();

    uint32_t explodedId_ = 0;
};

}  // namespace MyGame
