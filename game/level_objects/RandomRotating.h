#pragma once
// Swings its object about the view axis, once per `time` seconds while Active: to a random angle
// in [minAngle, maxAngle], or back and forth between the two (starting with minAngle, unless
// that is 0, which it already stands at).
#include "engine/core/Component.h"

namespace MyGame {

class RandomRotating : public engine::Component {
  public:
    SR_COMPONENT(RandomRotating)

    float minAngle = 0;
    float maxAngle = 0;
    bool random = false;
    float time = 1;
    bool Active = true;
    float targetAngle = 0;

    void SetActive(bool value) { Active = value; }

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::Routine Swing();
};

}  // namespace MyGame
