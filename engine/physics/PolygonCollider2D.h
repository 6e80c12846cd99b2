#pragma once
// Any simple outline (convex or concave, either winding). Concave outlines are split into
// convex pieces of at most 8 vertices (ear clipping, then merging neighbours while the result
// stays convex). A self-intersecting or degenerate outline is logged and falls back to its
// convex hull.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
  public:
    SR_COMPONENT(PolygonCollider2D)

    PolygonCollider2D();

    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> points);
    int GetTotalPointCount() const { return static_cast<int>(points_.size()); }
    // Regular polygon helper (the usual engine's "CreatePrimitive").
    void CreatePrimitive(int sides, Vector2 scale = {1, 1}, Vector2 offset = {});

    void BuildShapes(ColliderShapeList& out) const override;
    void Fields(FieldVisitor& v) override;

  private:
    void Split(ColliderShapeList& out) const;

    std::vector<Vector2> points_;
    mutable ColliderShapeList built_;  // the pieces of builtFor_ moved by builtOffset_
    mutable std::vector<Vector2> builtFor_;
    mutable Vector2 builtOffset_;
};

}  // namespace engine
