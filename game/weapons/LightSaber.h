#pragma once
// The laser sword: a glowing blade whose super hit also fires its gun once, a bolt along the
// blade that carries the blade's super-hit damage.
#include "game/weapons/Weapon.h"

namespace MyGame {

class Gun;

class LightSaber : public Weapon {
  public:
    SR_COMPONENT(LightSaber)

    Gun* gun = nullptr;  // the Gun on the weapon, found at creation

    void Awake() override;
    void SuperHit() override;
};

}  // namespace MyGame
