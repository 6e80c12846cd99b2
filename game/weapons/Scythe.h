#pragma once
// Thrown spinning along the stick with no gravity, it sweeps through its super hit and is put
// back in the hand when the move ends.
#include "game/weapons/PutBackWeapon.h"

namespace MyGame {

class Scythe : public PutBackWeapon {
  public:
    SR_COMPONENT(Scythe)

    void SuperHit() override;

  private:
    void PutBack();
};

}  // namespace MyGame
