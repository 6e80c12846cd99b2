/*
 * Describes the box as a single four-cornered polygon around the offset, and rebuilds the fixtures
 * when its size or edge radius changes.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(engine::BoxCollider2D);

namespace engine {

void BoxCollider2D::setSize(Vector2 value) {
    // An unchanged value returns early, since a rebuild ends current contacts and sends their Exit
    // callbacks.
    if (size_ == value) return;
    size_ = value;
    Rebuild();
}

void BoxCollider2D::setEdgeRadius(float value) {
    if (edgeRadius_ == value) return;
    edgeRadius_ = value;
    Rebuild();
}

void BoxCollider2D::BuildShapes(ColliderShapeList& out) const {
    Vector2 h = size_ * 0.5f, o = offset();
    ColliderShape s;
    s.kind = ColliderShape::Kind::Polygon;
    s.count = 4;
    // Counter-clockwise from the lower left: size (2, 1) without offset starts at (-1, -0.5), then
    // (1, -0.5).
    s.vertices[0] = o + Vector2{-h.x, -h.y};
    s.vertices[1] = o + Vector2{h.x, -h.y};
    s.vertices[2] = o + Vector2{h.x, h.y};
    s.vertices[3] = o + Vector2{-h.x, h.y};
    s.radius = edgeRadius_;
    out.push_back(s);
}

void BoxCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    SR_FIELD_NAMED(v, "size", size_);
    SR_FIELD_NAMED(v, "edgeRadius", edgeRadius_);
}

}  // namespace engine
