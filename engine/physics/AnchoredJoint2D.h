#pragma once
// A joint pinned at an anchor on its own body and a connected anchor on the other side (the
// hinge, fixed and distance joints). With autoConfigureConnectedAnchor the connected anchor is
// taken from where the anchor is when the joint is first made.
#include "engine/physics/Joint2D.h"

namespace engine {

class AnchoredJoint2D : public Joint2D {
  public:
    Vector2 anchor() const { return anchor_; }
    void setAnchor(Vector2 value);
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vector2 value);  // also switches auto-configuration off
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool value) { autoConfigureConnectedAnchor_ = value; }

  protected:
    explicit AnchoredJoint2D(bool autoConfigureConnectedAnchor)
        : autoConfigureConnectedAnchor_(autoConfigureConnectedAnchor) {}
    // The anchor fields, for the subclasses' Fields.
    void AnchorFields(FieldVisitor& v);

    Vector2 anchor_;
    Vector2 connectedAnchor_;
    bool autoConfigureConnectedAnchor_;
};

}  // namespace engine
