#pragma once
// Keeps the anchors `distance` apart (a rod), or at most that far with maxDistanceOnly (a rope).
#include "engine/physics/AnchoredJoint2D.h"

namespace engine {

class DistanceJoint2D final : public AnchoredJoint2D {
  public:
    SR_COMPONENT(DistanceJoint2D)

    DistanceJoint2D() : AnchoredJoint2D(false) {}
    // With autoConfigureDistance the distance is measured between the anchors when first made.
    float distance() const { return distance_; }
    void setDistance(float value);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void setAutoConfigureDistance(bool value) { autoConfigureDistance_ = value; }
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void setMaxDistanceOnly(bool value);

    void Fields(FieldVisitor& v) override;

  protected:
    b2Joint* CreateJoint(PhysicsWorld& world, b2Body* bodyA, b2Body* bodyB, bool first) override;

  private:
    void ApplyLength();

    float distance_ = 1.0f;
    bool autoConfigureDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace engine
