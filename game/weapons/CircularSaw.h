#pragma once
// A saw blade thrown out spinning that flies back to the hand halfway through its super hit;
// a fighter it cuts through is pushed by the root body of the struck part.
#include "game/weapons/ReturningWeapon.h"

namespace MyGame {

class CircularSaw : public ReturningWeapon {
  public:
    SR_COMPONENT(CircularSaw)

  protected:
    engine::Rigidbody2D* PushedBody(Body& part) const override;
};

}  // namespace MyGame
