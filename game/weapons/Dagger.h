#pragma once
// A short blade held in both hands; its super hit is the base one (harder, faster pushes,
// glowing trails for a few seconds).
#include "game/weapons/Weapon.h"

namespace MyGame {

class Dagger : public Weapon {
  public:
    SR_COMPONENT(Dagger)
};

}  // namespace MyGame
