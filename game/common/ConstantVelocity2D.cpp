/*
 * Finds the body once in Start, then overwrites its velocity at each fixed step.
 */
#include "game/common/ConstantVelocity2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

SR_REGISTER_COMPONENT(Utilities::ConstantVelocity2D);

namespace Utilities {

void ConstantVelocity2D::Start() {
    rbody = GetComponent<engine::Rigidbody2D>();
}

void ConstantVelocity2D::FixedUpdate() {
    // Setting, not adding, keeps gravity from building up between steps.
    if (rbody) rbody->setVelocity(Velocity);
}

void ConstantVelocity2D::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, Velocity);
    SR_FIELD(v, rbody);
}

}  // namespace Utilities
