#pragma once
// A thrown weapon that does not fly home: the pose it was made with in the hand is taken before
// its first frame, and the end of its move puts it back there.
#include "game/weapons/ThrownWeapon.h"

namespace MyGame {

class PutBackWeapon : public ThrownWeapon {
  public:
    engine::Vector3 startPosition;  // local, in the hand, taken before the first frame
    float startRotation = 0;

    void Start() override;

  protected:
    // Back in the hand as made: pose, gravity 1, recoil, joint.
    void BackInHand() { WeaponMoves::ReturnToHand(*this, {startPosition, startRotation}); }
};

}  // namespace MyGame
