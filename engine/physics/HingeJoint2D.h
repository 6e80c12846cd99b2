#pragma once
// Hinge (Box2D revolute joint). jointAngle = (this body's rotation − connected body's
// rotation) − the same difference when the joint was first made; so it starts at 0 and grows
// when this body turns counter-clockwise relative to the connected one. Limits bound it.
#include "engine/physics/AnchoredJoint2D.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class HingeJoint2D final : public AnchoredJoint2D {
  public:
    SR_COMPONENT(HingeJoint2D)

    // Anchor in this object's local space; connected anchor in the connected body's local
    // space (world space without one). With autoConfigureConnectedAnchor the connected anchor
    // is placed under the anchor whenever the joint is made.
    HingeJoint2D() : AnchoredJoint2D(true) {}

    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool value);
    JointAngleLimits2D limits() const { return limits_; }
    void setLimits(JointAngleLimits2D value);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool value);
    JointMotor2D motor() const { return motor_; }
    void setMotor(JointMotor2D value);

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees/s
    float referenceAngle() const { return referenceAngle_; }
    float GetMotorTorque(float dt) const;

    void Fields(FieldVisitor& v) override;

  protected:
    b2Joint* CreateJoint(PhysicsWorld& world, b2Body* bodyA, b2Body* bodyB, bool first) override;

  private:
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    bool useMotor_ = false;
    JointMotor2D motor_;
    float referenceAngle_ = 0;  // degrees, set when first made
};

}  // namespace engine
