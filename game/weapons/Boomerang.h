#pragma once
// Thrown along the stick, it spins out, turns halfway through its super hit and flies back to
// the hand; a fighter it passes through is pushed as a whole (its ragdoll's body).
#include "game/weapons/ReturningWeapon.h"

namespace MyGame {

class Boomerang : public ReturningWeapon {
  public:
    SR_COMPONENT(Boomerang)

  protected:
    engine::Rigidbody2D* PushedBody(Body& part) const override;
};

}  // namespace MyGame
