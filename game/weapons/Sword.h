#pragma once
// The one-handed long blade; its super hit is the base one.
#include "game/weapons/Weapon.h"

namespace MyGame {

class Sword : public Weapon {
  public:
    SR_COMPONENT(Sword)
};

}  // namespace MyGame
