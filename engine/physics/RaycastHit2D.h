#pragma once
// Result of a ray cast; reads as false when nothing was hit.
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the collider's attached body (null for static colliders)
    Transform* transform = nullptr;    // the body's transform, else the collider's
    Vector2 point;                     // world point where the ray entered the shape
    Vector2 normal;                    // surface normal at `point`
    Vector2 centroid;                  // same as point for rays
    float distance = 0;                // from the origin along the ray
    float fraction = 0;                // distance / requested length (0 for an infinite ray)

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
