#pragma once
// A short-lived effect object (blood splashes): plays its particles once and removes itself.
#include "engine/core/Component.h"

namespace MyGame {

class BloodEffect : public engine::Component {
  public:
    SR_COMPONENT(BloodEffect)

    float lifetime = 1.5f;

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
