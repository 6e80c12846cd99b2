#pragma once
// Keeps a body moving at one velocity: every physics step its velocity is set to Velocity
// (conveyor platforms, drifting clouds, projectiles that ignore gravity).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

namespace Utilities {

class ConstantVelocity2D : public engine::Component {
  public:
    SR_COMPONENT(ConstantVelocity2D)

    engine::Vector2 Velocity;
    engine::Ref<engine::Rigidbody2D> rbody;  // on the same object, found before the first frame

    void Start() override;
    void FixedUpdate() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Utilities
