#pragma once
// A weapon that turns rigidly with the hand while its super hit lasts: every frame a torque of
// torqueCoef x Force and a rigid joint; outside the move the joint's own spring is back and any
// spin is stopped every frame.
#include "game/weapons/Weapon.h"

namespace MyGame {

class HandSpinWeapon : public Weapon {
  public:
    float torqueCoef = 8;
    float defaultDamping = 0;  // the fixed joint's own damping ratio and frequency, at creation
    float defaultFrequency = 0;

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
