/*
 * Holds what the joint types share: the settings, their link to the physics world, and conversions
 * between anchor spaces. Enabling hands the component to its PhysicsWorld and disabling takes it
 * out again; creation itself goes through the world, which is why Recreate calls it instead of
 * CreateJoint. Setters work before that too, since they reach the world only when world_ is set.
 */
#include "engine/physics/Joint2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Copies settings only. The Box2D joint, world, bodies and index keep their defaults, because they
// belong to the original and a copy holding them would act on its joint.
Joint2D::Joint2D(const Joint2D& o)
    : Component(o),
      connectedBody_(o.connectedBody_),
      enableCollision_(o.enableCollision_),
      breakForce_(o.breakForce_),
      breakTorque_(o.breakTorque_) {}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

void Joint2D::OnEnable() {
    lost_ = false;
    PhysicsWorld::Of(*this).AddJoint(this);
}

void Joint2D::OnDisable() {
    if (world_) world_->RemoveJoint(this);
}

void Joint2D::Fields(FieldVisitor& v) {
    SR_FIELD_NAMED(v, "connectedBody", connectedBody_);
    SR_FIELD_NAMED(v, "enableCollision", enableCollision_);
    SR_FIELD_NAMED(v, "breakForce", breakForce_);
    SR_FIELD_NAMED(v, "breakTorque", breakTorque_);
    // A visitor can write the fields directly, bypassing the setters, so the world is told here as
    // well.
    if (world_) world_->BreakLimitsChanged(this);
}

void Joint2D::setBreakForce(float value) {
    breakForce_ = value;
    if (world_) world_->BreakLimitsChanged(this);
}

void Joint2D::setBreakTorque(float value) {
    breakTorque_ = value;
    if (world_) world_->BreakLimitsChanged(this);
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    connectedOnce_ = false;  // anchors and reference angles are taken afresh
    lost_ = false;
    Recreate();
}

void Joint2D::setEnableCollision(bool value) {
    if (enableCollision_ == value) return;
    enableCollision_ = value;
    Recreate();
}

void Joint2D::Recreate() {
    if (!world_) return;
    // Must come before ConnectJoint so that the old Box2D joint is gone when its replacement is
    // made.
    world_->DisconnectJoint(this);
    world_->ConnectJoint(this);
}

Vector2 Joint2D::reactionForce() const {
    if (!joint_ || !world_) return {};
    // Box2D turns the last step's impulse into a force with the inverse step: 0.02 s gives a
    // factor of 50. The floor of 1e-6 prevents a division by zero.
    return FromB2(joint_->GetReactionForce(1.0f / std::max(Time::fixedDeltaTime(), 1e-6f)));
}

float Joint2D::reactionTorque() const {
    if (!joint_ || !world_) return 0;
    return joint_->GetReactionTorque(1.0f / std::max(Time::fixedDeltaTime(), 1e-6f));
}

Vector2 Joint2D::AnchorWorld(Vector2 localAnchor) const {
    return transform()->TransformPoint(localAnchor);
}

Vector2 Joint2D::ConnectedAnchorWorld(Vector2 connectedAnchor) const {
    Rigidbody2D* c = connectedBody_.get();
    // Without a connected body the anchor is already in world space and passes through unchanged.
    return c ? c->transform()->TransformPoint(connectedAnchor) : connectedAnchor;
}

Vector2 Joint2D::ConnectedAnchorFromWorld(Vector2 world) const {
    Rigidbody2D* c = connectedBody_.get();
    return c ? c->transform()->InverseTransformPoint(world) : world;
}

}  // namespace engine
