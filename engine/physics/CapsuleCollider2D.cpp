/*
 * Turns a size and a direction into either one circle or one eight-cornered polygon. The polygon
 * is laid out upright around the origin, turned if the capsule lies along x, and only then moved
 * by the offset.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <cmath>
#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(engine::CapsuleCollider2D);

namespace engine {

void CapsuleCollider2D::setSize(Vector2 value) {
    if (size_ == value) return;
    size_ = value;
    Rebuild();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D value) {
    if (direction_ == value) return;
    direction_ = value;
    Rebuild();
}

void CapsuleCollider2D::BuildShapes(ColliderShapeList& out) const {
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float width = std::fabs(vertical ? size_.x : size_.y);
    float length = std::fabs(vertical ? size_.y : size_.x);
    float r = width * 0.5f;
    float half = length * 0.5f - r;  // half the straight part
    // With no real straight part left the two ends would nearly coincide, so a circle of the full
    // width stands in.
    if (half <= 1e-4f) {
        out.push_back(ColliderShape::Circle(offset(), r));
        return;
    }
    // Four points on each rounded end (0°, 60°, 120°, 180° of the half circle).
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    s.count = 8;
    const float c60 = 0.5f, s60 = 0.8660254f;
    const Vector2 cap[4] = {{r, 0}, {r * c60, r * s60}, {-r * c60, r * s60}, {-r, 0}};
    for (int i = 0; i < 4; ++i) {
        Vector2 top = cap[i] + Vector2{0, half};
        // Negating a cap point turns it half way round, so the bottom end carries on
        // counter-clockwise where the top stopped. Size (0.5, 1) gives r = 0.25 and half = 0.25,
        // with the highest corners at about y = 0.467.
        Vector2 bottom = -cap[i] - Vector2{0, half};
        s.vertices[static_cast<size_t>(i)] = top;
        s.vertices[static_cast<size_t>(i + 4)] = bottom;
    }
    if (!vertical)
        for (int i = 0; i < 8; ++i) {
            Vector2& v = s.vertices[static_cast<size_t>(i)];
            v = {v.y, -v.x};  // turn a quarter clockwise: ends along x, still counter-clockwise
        }
    // Added after the turn, which would otherwise rotate the offset too.
    for (int i = 0; i < 8; ++i) s.vertices[static_cast<size_t>(i)] += offset();
    out.push_back(s);
}

void CapsuleCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    SR_FIELD_NAMED(v, "size", size_);
    SR_FIELD_NAMED(v, "direction", direction_);
}

}  // namespace engine
