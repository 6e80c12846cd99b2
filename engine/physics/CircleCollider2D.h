#pragma once
// Circle; the radius scales with the larger of the transform's |scale.x|, |scale.y|.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
  public:
    SR_COMPONENT(CircleCollider2D)

    float radius() const { return radius_; }
    void setRadius(float value);

    void BuildShapes(ColliderShapeList& out) const override;
    void Fields(FieldVisitor& v) override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
