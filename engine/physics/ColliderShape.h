#pragma once
// One convex piece of a collider, in the collider's local coordinates (before the transform's
// scale). Colliders describe themselves as a list of these; the world turns them into Box2D
// shapes on the attached body.
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ColliderShape {
    static constexpr int MaxVertices = 8;  // Box2D's polygon limit
    enum class Kind { Circle, Polygon, Segment };

    Kind kind = Kind::Polygon;
    std::array<Vector2, MaxVertices> vertices{};  // polygon: convex, counter-clockwise; segment: 2
    int count = 0;
    Vector2 center;    // circle
    float radius = 0;  // circle radius; polygon/segment rounding (edge radius, not scaled)

    static ColliderShape Circle(Vector2 c, float r) {
        ColliderShape s;
        s.kind = Kind::Circle;
        s.center = c;
        s.radius = r;
        return s;
    }
    static ColliderShape Segment(Vector2 a, Vector2 b) {
        ColliderShape s;
        s.kind = Kind::Segment;
        s.vertices[0] = a;
        s.vertices[1] = b;
        s.count = 2;
        return s;
    }
};

using ColliderShapeList = std::vector<ColliderShape>;

}  // namespace engine
