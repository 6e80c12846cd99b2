#pragma once
// A pistol that fires on its own; during its super hit it fires at SuperFireSpeed
// a minute instead of its gun's own rate.
#include "game/weapons/Weapon.h"

namespace MyGame {

class Gun;

class Pistol : public Weapon {
  public:
    SR_COMPONENT(Pistol)

    float SuperFireSpeed = 360;  // shots a minute while a super hit lasts
    Gun* gun = nullptr;
    float defaultFireSpeed = 0;  // the gun's own rate, taken at creation

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
