/*
 * Keeps the joint's two anchor points and calls Recreate when either is set.
 */
#include "engine/physics/AnchoredJoint2D.h"

namespace engine {

void AnchoredJoint2D::setAnchor(Vector2 value) {
    anchor_ = value;
    Recreate();
}

void AnchoredJoint2D::setConnectedAnchor(Vector2 value) {
    connectedAnchor_ = value;
    // Cleared before Recreate, so the joint is remade with the given point, not an automatic one.
    autoConfigureConnectedAnchor_ = false;
    Recreate();
}

void AnchoredJoint2D::AnchorFields(FieldVisitor& v) {
    Joint2D::Fields(v);
    SR_FIELD_NAMED(v, "anchor", anchor_);
    SR_FIELD_NAMED(v, "connectedAnchor", connectedAnchor_);
    SR_FIELD_NAMED(v, "autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
}

}  // namespace engine
