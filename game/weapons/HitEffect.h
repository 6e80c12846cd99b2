#pragma once
// A free-standing effect (hit spark, blast) that goes back to the pool after its lifetime.
// The weapons spawn these at contact points through engine::ObjectPool; nothing keeps a
// reference to them.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace MyGame {

class HitEffect : public engine::Component {
  public:
    SR_COMPONENT(HitEffect)

    float lifetime = 1;  // seconds of scaled time

    void Awake() override;
    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    std::vector<engine::ParticleSystem*> particles_;  // gathered once, so a reuse allocates nothing
    bool reused_ = false;
};

}  // namespace MyGame
