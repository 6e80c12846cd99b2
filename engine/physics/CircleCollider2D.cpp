/*
 * Describes the collider as one circle at the offset and rebuilds its fixtures when the radius
 * changes.
 */
#include "engine/physics/CircleCollider2D.h"
#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(engine::CircleCollider2D);

namespace engine {

void CircleCollider2D::setRadius(float value) {
    if (radius_ == value) return;
    radius_ = value;
    Rebuild();
}

void CircleCollider2D::BuildShapes(ColliderShapeList& out) const {
    // Both values are local and unscaled; scale comes in when the world builds fixtures.
    out.push_back(ColliderShape::Circle(offset(), radius_));
}

void CircleCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    SR_FIELD_NAMED(v, "radius", radius_);
}

}  // namespace engine
