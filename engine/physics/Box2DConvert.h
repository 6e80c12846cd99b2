#pragma once
// Conversions between engine values and Box2D's (inside the physics module only).
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace engine
