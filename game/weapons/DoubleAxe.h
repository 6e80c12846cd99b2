#pragma once
// A two-headed axe: its super hit spins it rigidly with the hand.
#include "game/weapons/HandSpinWeapon.h"

namespace MyGame {

class DoubleAxe : public HandSpinWeapon {
  public:
    SR_COMPONENT(DoubleAxe)
};

}  // namespace MyGame
