#pragma once
// Axis-aligned box in local space (before rotation and scale), with optional rounded edges.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
  public:
    SR_COMPONENT(BoxCollider2D)

    Vector2 size() const { return size_; }
    void setSize(Vector2 value);
    float edgeRadius() const { return edgeRadius_; }  // grows the box outwards, in world units
    void setEdgeRadius(float value);

    void BuildShapes(ColliderShapeList& out) const override;
    void Fields(FieldVisitor& v) override;

  private:
    Vector2 size_{1, 1};
    float edgeRadius_ = 0;
};

}  // namespace engine
