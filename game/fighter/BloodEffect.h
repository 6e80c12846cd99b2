#pragma once
// A blood splash: plays its particles once and goes back to the pool after its lifetime.
#include "game/core/PooledEffect.h"

namespace MyGame {

class BloodEffect : public PooledEffect {
  public:
    SR_COMPONENT(BloodEffect)

    BloodEffect() : PooledEffect(1.5f) {}
};

}  // namespace MyGame
