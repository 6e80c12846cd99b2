#pragma once
// Glues this body to the connected one in their current relative pose (Box2D weld joint).
// frequency 0 is rigid; otherwise the angular hold is a spring of that frequency (Hz) and
// damping ratio. Both can change while connected.
#include "engine/physics/AnchoredJoint2D.h"

namespace engine {

class FixedJoint2D final : public AnchoredJoint2D {
  public:
    SR_COMPONENT(FixedJoint2D)

    FixedJoint2D() : AnchoredJoint2D(true) {}
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float value);
    float frequency() const { return frequency_; }
    void setFrequency(float value);
    float referenceAngle() const { return referenceAngle_; }  // degrees, taken when made

    void Fields(FieldVisitor& v) override;

  protected:
    b2Joint* CreateJoint(PhysicsWorld& world, b2Body* bodyA, b2Body* bodyB, bool first) override;

  private:
    void ApplySpring();

    float dampingRatio_ = 0;
    float frequency_ = 0;
    float referenceAngle_ = 0;
};

}  // namespace engine
