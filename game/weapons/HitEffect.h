#pragma once
// A free-standing effect (hit spark, blast) that goes back to the pool after its lifetime.
// The weapons spawn these at contact points through engine::ObjectPool; nothing keeps a
// reference to them.
#include "game/core/PooledEffect.h"

namespace MyGame {

class HitEffect : public PooledEffect {
  public:
    SR_COMPONENT(HitEffect)

    HitEffect() : PooledEffect(1) {}
};

}  // namespace MyGame
