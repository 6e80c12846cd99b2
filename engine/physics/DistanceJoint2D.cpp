/*
 * Ties two anchors together with a Box2D distance joint whose minimum and maximum length express
 * either a rod or a rope. CreateJoint sets both bounds when the joint is made, and ApplyLength
 * writes the same bounds to a live joint after a setter.
 */
#include "engine/physics/DistanceJoint2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"

SR_REGISTER_COMPONENT(engine::DistanceJoint2D);

namespace engine {

void DistanceJoint2D::setDistance(float value) {
    distance_ = value;
    // An explicit length must survive the first connection, which would otherwise measure the
    // anchors and overwrite it.
    autoConfigureDistance_ = false;
    ApplyLength();
}

void DistanceJoint2D::setMaxDistanceOnly(bool value) {
    maxDistanceOnly_ = value;
    ApplyLength();
}

void DistanceJoint2D::ApplyLength() {
    auto* d = static_cast<b2DistanceJoint*>(joint());
    if (!d) return;
    // Box2D clamps each bound against the other: open the range first.
    d->SetMaxLength(b2_maxFloat);
    // Going from 2 to 5, a minimum of 5 would be cut to 2 if the old maximum were still in place.
    d->SetMinLength(maxDistanceOnly_ ? 0.0f : distance_);
    d->SetMaxLength(distance_);
    d->SetLength(distance_);
    // A sleeping body isn't simulated, so the new length would have no effect until something woke
    // it.
    d->GetBodyA()->SetAwake(true);
    d->GetBodyB()->SetAwake(true);
}

b2Joint* DistanceJoint2D::CreateJoint(PhysicsWorld& world, b2Body* a, b2Body* b, bool first) {
    b2DistanceJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.collideConnected = enableCollision_;
    Vector2 anchorW = AnchorWorld(anchor_);
    if (autoConfigureConnectedAnchor_) connectedAnchor_ = ConnectedAnchorFromWorld(anchorW);
    Vector2 connW = ConnectedAnchorWorld(connectedAnchor_);
    d.localAnchorA = a->GetLocalPoint(ToB2(connW));
    d.localAnchorB = b->GetLocalPoint(ToB2(anchorW));
    // Measured on the first connection only; a later re-enable keeps the stored length even if the
    // bodies have moved.
    if (first && autoConfigureDistance_) distance_ = Vector2::Distance(connW, anchorW);
    d.length = distance_;
    d.minLength = maxDistanceOnly_ ? 0.0f : distance_;
    d.maxLength = distance_;
    d.stiffness = 0;  // rigid
    d.damping = 0;
    return world.box2d().CreateJoint(&d);
}

void DistanceJoint2D::Fields(FieldVisitor& v) {
    AnchorFields(v);
    SR_FIELD_NAMED(v, "distance", distance_);
    SR_FIELD_NAMED(v, "autoConfigureDistance", autoConfigureDistance_);
    SR_FIELD_NAMED(v, "maxDistanceOnly", maxDistanceOnly_);
}

}  // namespace engine
