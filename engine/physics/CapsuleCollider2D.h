#pragma once
// Capsule: `size` is the full width and height; the rounded ends lie along `direction`.
// Built as ONE octagon inscribed in the capsule (cheap in ragdoll piles); a capsule whose
// length does not exceed its width is a circle.
#include "engine/physics/Collider2D.h"

namespace engine {

class CapsuleCollider2D final : public Collider2D {
  public:
    SR_COMPONENT(CapsuleCollider2D)

    Vector2 size() const { return size_; }
    void setSize(Vector2 value);
    CapsuleDirection2D direction() const { return direction_; }
    void setDirection(CapsuleDirection2D value);

    void BuildShapes(ColliderShapeList& out) const override;
    void Fields(FieldVisitor& v) override;

  private:
    Vector2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
