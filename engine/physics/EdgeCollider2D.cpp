/*
 * Gives Box2D one segment shape for each pair of neighbouring points, moved by the collider's
 * offset, and rebuilds when the points or the radius change.
 */
#include "engine/physics/EdgeCollider2D.h"
#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(engine::EdgeCollider2D);

namespace engine {

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0}, {0.5f, 0}} {}

void EdgeCollider2D::setPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    Rebuild();
}

void EdgeCollider2D::setEdgeRadius(float value) {
    if (edgeRadius_ == value) return;
    edgeRadius_ = value;
    Rebuild();
}

void EdgeCollider2D::BuildShapes(ColliderShapeList& out) const {
    // Writing i + 1 < size instead of i < size - 1 keeps an empty list from wrapping the unsigned
    // size; zero or one point builds nothing.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        ColliderShape s = ColliderShape::Segment(points_[i] + offset(), points_[i + 1] + offset());
        s.radius = edgeRadius_;
        out.push_back(s);
    }
}

void EdgeCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    SR_FIELD_NAMED(v, "points", points_);
    SR_FIELD_NAMED(v, "edgeRadius", edgeRadius_);
}

}  // namespace engine
