#pragma once
// A short-lived effect object (blood splashes): plays its particles once and goes back to the
// pool (engine::ObjectPool) after its lifetime.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace MyGame {

class BloodEffect : public engine::Component {
  public:
    SR_COMPONENT(BloodEffect)

    float lifetime = 1.5f;

    void Awake() override;
    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    std::vector<engine::ParticleSystem*> particles_;  // gathered once, so a reuse allocates nothing
    bool reused_ = false;
};

}  // namespace MyGame
