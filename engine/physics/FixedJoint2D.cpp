/*
 * Welds two bodies through Box2D, rigidly or with a soft angular spring. The setters store their
 * value and pass it to a live joint through ApplySpring, while CreateJoint works out the same
 * spring values for a new one.
 */
#include "engine/physics/FixedJoint2D.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"

SR_REGISTER_COMPONENT(engine::FixedJoint2D);

namespace engine {

void FixedJoint2D::setDampingRatio(float value) {
    dampingRatio_ = value;
    ApplySpring();
}

void FixedJoint2D::setFrequency(float value) {
    frequency_ = value;
    ApplySpring();
}

void FixedJoint2D::ApplySpring() {
    auto* weld = static_cast<b2WeldJoint*>(joint());
    if (!weld) return;
    // Zero stiffness and damping make a Box2D weld rigid, so a frequency of 0 or less must write
    // these zeros to clear an earlier spring.
    float stiffness = 0, damping = 0;
    if (frequency_ > 0)
        b2AngularStiffness(stiffness, damping, frequency_, dampingRatio_, weld->GetBodyA(), weld->GetBodyB());
    weld->SetStiffness(stiffness);
    weld->SetDamping(damping);
}

b2Joint* FixedJoint2D::CreateJoint(PhysicsWorld& world, b2Body* a, b2Body* b, bool) {
    b2WeldJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.collideConnected = enableCollision_;
    Vector2 anchorW = AnchorWorld(anchor_);
    // Recomputed at each creation, so with auto-configuration both anchors start at the same world
    // point and the joint doesn't pull the bodies.
    if (autoConfigureConnectedAnchor_) connectedAnchor_ = ConnectedAnchorFromWorld(anchorW);
    d.localAnchorA = a->GetLocalPoint(ToB2(ConnectedAnchorWorld(connectedAnchor_)));
    d.localAnchorB = b->GetLocalPoint(ToB2(anchorW));
    // Holds the relative pose the bodies have when it is made (each enable takes it afresh).
    referenceAngle_ = (b->GetAngle() - a->GetAngle()) * Rad2Deg;
    d.referenceAngle = referenceAngle_ * Deg2Rad;
    // Stiffness depends on the rotational inertia of both bodies, so it is derived here from the
    // frequency and not stored.
    if (frequency_ > 0) b2AngularStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, a, b);
    return world.box2d().CreateJoint(&d);
}

void FixedJoint2D::Fields(FieldVisitor& v) {
    AnchorFields(v);
    SR_FIELD_NAMED(v, "dampingRatio", dampingRatio_);
    SR_FIELD_NAMED(v, "frequency", frequency_);
}

}  // namespace engine
