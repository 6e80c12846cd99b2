#pragma once
// A bow that looses arrows on its own; during its super hit it shoots them at SuperFireSpeed
// a minute instead of its gun's own rate.
#include "game/weapons/Weapon.h"

namespace MyGame {

class Gun;

class Bow : public Weapon {
  public:
    SR_COMPONENT(Bow)

    float SuperFireSpeed = 360;  // shots a minute while a super hit lasts
    Gun* gun = nullptr;
    float defaultFireSpeed = 0;  // the gun's own rate, taken at creation

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
