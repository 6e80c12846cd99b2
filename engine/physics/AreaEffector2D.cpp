/*
 * Turns the angle settings into a world direction and enters or removes the effector in the
 * physics world as it is enabled or disabled.
 */
#include "engine/physics/AreaEffector2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

SR_REGISTER_COMPONENT(engine::AreaEffector2D);

namespace engine {

Vector2 AreaEffector2D::forceDirection() const {
    // With forceAngle 30 on an object rotated by 45 this gives 75, or 30 with useGlobalAngle.
    float a = forceAngle + (useGlobalAngle || !transform() ? 0.0f : transform()->rotation());
    return Vector2::right().Rotated(a);
}

void AreaEffector2D::OnEnable() {
    PhysicsWorld::Of(*this).AddEffector(this);
}

void AreaEffector2D::OnDisable() {
    if (world_) world_->RemoveEffector(this);
}

void AreaEffector2D::Fields(FieldVisitor& v) {
    SR_FIELD(v, forceAngle);
    SR_FIELD(v, useGlobalAngle);
    SR_FIELD(v, forceMagnitude);
    SR_FIELD(v, forceVariation);
    SR_FIELD(v, forceTarget);
    SR_FIELD(v, useColliderMask);
    SR_FIELD(v, colliderMask);
    SR_FIELD(v, drag);
    SR_FIELD(v, angularDrag);
}

}  // namespace engine
