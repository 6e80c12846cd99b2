#pragma once
// A throwing star: its super hit throws it spinning along the stick, falling as it flies, and
// puts it back in the hand when the move ends.
#include "game/weapons/ThrownWeapon.h"

namespace MyGame {

class Shuriken : public ThrownWeapon {
  public:
    SR_COMPONENT(Shuriken)

    engine::Vector3 startPosition;  // local, in the hand, taken before the first frame
    float startRotation = 0;

    void Start() override;
    void SuperHit() override;
    // Back into the hand with its trails cleared (the base end of the move clears superHitActive).
    void ReturnShutiken();
};

}  // namespace MyGame
