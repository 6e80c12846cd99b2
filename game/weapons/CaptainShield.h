#pragma once
// A round shield: its super hit spins it rigidly with the hand, a whirling disc.
#include "game/weapons/HandSpinWeapon.h"

namespace MyGame {

class CaptainShield : public HandSpinWeapon {
  public:
    SR_COMPONENT(CaptainShield)
};

}  // namespace MyGame
