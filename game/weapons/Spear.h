#pragma once
// Thrown along the stick under double gravity, the spear turns nose first in its flight (its
// Arrow, idle in the hand) and is put back in the hand when the super hit ends.
#include "game/weapons/PutBackWeapon.h"

namespace MyGame {

class Arrow;

class Spear : public PutBackWeapon {
  public:
    SR_COMPONENT(Spear)

    Arrow* arrow = nullptr;  // on the spear's own object

    static constexpr float kFlightGravity = 2;

    void Awake() override;
    void Update() override;
    void SuperHit() override;

  private:
    void PutBack();
};

}  // namespace MyGame
