#pragma once
// A padded glove: its super hit spins the fist rigidly with the hand.
#include "game/weapons/HandSpinWeapon.h"

namespace MyGame {

class BoxingGlove : public HandSpinWeapon {
  public:
    SR_COMPONENT(BoxingGlove)
};

}  // namespace MyGame
