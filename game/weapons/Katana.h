#pragma once
// A curved blade whose super hit throws its holder forward: an impulse of Force x dashForceCoef
// on the holder's main body towards the blade, so the fighter lunges where the blade points.
#include "game/weapons/Weapon.h"

namespace MyGame {

class Katana : public Weapon {
  public:
    SR_COMPONENT(Katana)

    float dashForceCoef = 8;
    engine::Rigidbody2D* stickmanBody = nullptr;  // the holder's main body, found at creation

    void Awake() override;
    void SuperHit() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
