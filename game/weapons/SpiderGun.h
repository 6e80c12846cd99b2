#pragma once
// A web shooter. Its super hit fires a shot that, where it lands, leaves a web of the
// shooter's side behind (the web holds the other side's fighters).
#include "game/weapons/Weapon.h"

namespace MyGame {

class Gun;

class SpiderGun : public Weapon {
  public:
    SR_COMPONENT(SpiderGun)

    Gun* gun = nullptr;

    void Awake() override;
    void SuperHit() override;
};

}  // namespace MyGame
