#pragma once
// Open chain of segments (two-sided). With an edge radius each segment becomes a thin polygon
// rounded by that radius (a capsule around the segment).
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D final : public Collider2D {
  public:
    SR_COMPONENT(EdgeCollider2D)

    EdgeCollider2D();

    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> points);
    int pointCount() const { return static_cast<int>(points_.size()); }
    int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }
    float edgeRadius() const { return edgeRadius_; }
    void setEdgeRadius(float value);

    void BuildShapes(ColliderShapeList& out) const override;
    void Fields(FieldVisitor& v) override;

  private:
    std::vector<Vector2> points_;
    float edgeRadius_ = 0;
};

}  // namespace engine
