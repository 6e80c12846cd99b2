#pragma once
// A short-lived effect object taken from engine::ObjectPool: it plays its particles once and
// goes back to the pool after its lifetime. The kinds of effect (splashes, sparks) derive
// from it and differ only in their default lifetime.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace MyGame {

class PooledEffect : public engine::Component {
  public:
    float lifetime;  // seconds of scaled time

    void OnCopied() override;
    void Awake() override;
    void OnEnable() override;
    void Fields(engine::FieldVisitor& v) override;

  protected:
    explicit PooledEffect(float defaultLifetime) : lifetime(defaultLifetime) {}

  private:
    std::vector<engine::ParticleSystem*> particles_;  // gathered once, so a reuse allocates nothing
    bool reused_ = false;
};

}  // namespace MyGame
