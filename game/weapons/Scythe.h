#pragma once
// Thrown spinning along the stick with no gravity, it sweeps through its super hit and is put
// back in the hand when the move ends.
#include "game/weapons/ThrownWeapon.h"

namespace MyGame {

class Scythe : public ThrownWeapon {
  public:
    SR_COMPONENT(Scythe)

    engine::Vector3 startPosition;  // local, in the hand, taken before the first frame
    float startRotation = 0;

    void Start() override;
    void SuperHit() override;

  private:
    void PutBack();
};

}  // namespace MyGame
