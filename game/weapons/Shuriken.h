#pragma once
// A throwing star: its super hit throws it spinning along the stick, falling as it flies, and
// puts it back in the hand when the move ends.
#include "game/weapons/PutBackWeapon.h"

namespace MyGame {

class Shuriken : public PutBackWeapon {
  public:
    SR_COMPONENT(Shuriken)

    void SuperHit() override;
    // Back into the hand with its trails cleared (the base end of the move clears superHitActive).
    void ReturnShutiken();
};

}  // namespace MyGame
