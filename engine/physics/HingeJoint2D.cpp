/*
 * Pins two bodies at a point with a Box2D revolute joint, with optional angle limits and a motor.
 * Settings are stored in degrees and converted to radians on the way to Box2D, and readings are
 * converted back. The setters work with or without a live joint: the stored values are what
 * CreateJoint reads later.
 */
#include "engine/physics/HingeJoint2D.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

SR_REGISTER_COMPONENT(engine::HingeJoint2D);

namespace engine {
namespace {
// Unchecked cast that relies on CreateJoint below making nothing but revolute joints; callers test
// for null before using the result.
b2RevoluteJoint* Revolute(b2Joint* j) {
    return static_cast<b2RevoluteJoint*>(j);
}
}  // namespace

void HingeJoint2D::setUseLimits(bool value) {
    useLimits_ = value;
    if (joint()) Revolute(joint())->EnableLimit(value);
}

void HingeJoint2D::setLimits(JointAngleLimits2D value) {
    limits_ = value;
    if (joint())
        Revolute(joint())->SetLimits(std::min(value.min, value.max) * Deg2Rad,
                                     std::max(value.min, value.max) * Deg2Rad);
}

void HingeJoint2D::setUseMotor(bool value) {
    useMotor_ = value;
    if (joint()) Revolute(joint())->EnableMotor(value);
}

void HingeJoint2D::setMotor(JointMotor2D value) {
    motor_ = value;
    if (joint()) {
        Revolute(joint())->SetMotorSpeed(value.motorSpeed * Deg2Rad);
        Revolute(joint())->SetMaxMotorTorque(value.maxMotorTorque);
    }
}

float HingeJoint2D::jointAngle() const {
    if (joint()) return Revolute(joint())->GetJointAngle() * Rad2Deg;
    // Without a Box2D joint the angle comes from the rotations: 50 for this object, 20 for the
    // connected body and a reference of 10 give 20 degrees.
    Rigidbody2D* c = connectedBody();
    float own = transform() ? transform()->rotation() : 0.0f;
    return own - (c ? c->rotation() : 0.0f) - referenceAngle_;
}

float HingeJoint2D::jointSpeed() const {
    return joint() ? Revolute(joint())->GetJointSpeed() * Rad2Deg : 0.0f;
}

float HingeJoint2D::GetMotorTorque(float dt) const {
    // Box2D takes the inverse time step and turns the step's impulse into a torque, so a dt of 0
    // or less returns 0 instead of dividing.
    return joint() && dt > 0 ? Revolute(joint())->GetMotorTorque(1.0f / dt) : 0.0f;
}

b2Joint* HingeJoint2D::CreateJoint(PhysicsWorld& world, b2Body* a, b2Body* b, bool first) {
    b2RevoluteJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.collideConnected = enableCollision_;
    Vector2 anchorW = AnchorWorld(anchor_);
    if (autoConfigureConnectedAnchor_) connectedAnchor_ = ConnectedAnchorFromWorld(anchorW);
    d.localAnchorA = a->GetLocalPoint(ToB2(ConnectedAnchorWorld(connectedAnchor_)));
    d.localAnchorB = b->GetLocalPoint(ToB2(anchorW));
    // Kept across re-enables so that the zero angle, and the limits measured from it, stay where
    // they were first set.
    if (first) referenceAngle_ = (b->GetAngle() - a->GetAngle()) * Rad2Deg;
    d.referenceAngle = referenceAngle_ * Deg2Rad;
    d.enableLimit = useLimits_;
    d.lowerAngle = std::min(limits_.min, limits_.max) * Deg2Rad;
    d.upperAngle = std::max(limits_.min, limits_.max) * Deg2Rad;
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed * Deg2Rad;
    d.maxMotorTorque = motor_.maxMotorTorque;
    return world.box2d().CreateJoint(&d);
}

void HingeJoint2D::Fields(FieldVisitor& v) {
    AnchorFields(v);
    SR_FIELD_NAMED(v, "useLimits", useLimits_);
    SR_FIELD_NAMED(v, "limits", limits_);
    SR_FIELD_NAMED(v, "useMotor", useMotor_);
    SR_FIELD_NAMED(v, "motor", motor_);
}

}  // namespace engine
