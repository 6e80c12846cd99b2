#pragma once
// Keeps a flying projectile pointing where it goes: every physics step, while Active, its up
// direction follows its velocity (the bow's arrows; a thrown spear turns it on for the flight).
#include "engine/core/Component.h"

namespace engine {
class Rigidbody2D;
}

namespace MyGame {

class Arrow : public engine::Component {
  public:
    SR_COMPONENT(Arrow)

    engine::Rigidbody2D* rbody = nullptr;
    bool Active = true;
    float noseAngle = 0;  // where the nose points, degrees from the object's up (a spear: 180)

    void Awake() override;
    void FixedUpdate() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
