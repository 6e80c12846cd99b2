#pragma once
// Small helpers shared by the PhysicsWorld sources (inside the physics module only).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::physics_detail {

enum What { Enter = 0, Stay = 1, Exit = 2 };

// Removes item from an unordered list; returns the element moved into its slot (or null).
template <class T>
T* SwapRemove(std::vector<T*>& list, T* item, int index) {
    if (index < 0 || index >= static_cast<int>(list.size()) || list[static_cast<size_t>(index)] != item)
        return nullptr;
    list[static_cast<size_t>(index)] = list.back();
    list.pop_back();
    return index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

// A transform moved by code, as opposed to float noise from writing a pose through parents.
inline bool Moved(Vector2 p, float r, Vector2 wp, float wr) {
    float tp = 1e-4f * (1.0f + std::max(std::fabs(wp.x), std::fabs(wp.y)));
    float tr = 1e-3f + std::fabs(wr) * 1e-6f;
    return std::fabs(p.x - wp.x) > tp || std::fabs(p.y - wp.y) > tp || std::fabs(r - wr) > tr;
}

inline int Depth(const Transform* t) {
    int d = 0;
    for (t = t->parent(); t; t = t->parent()) ++d;
    return d;
}

// World position and rotation without Transform::position()'s second walk for z.
inline void WorldPose(const Transform* t, Vector2& p, float& r) {
    Affine2D m = t->localToWorld();
    p = {m.tx, m.ty};
    r = t->rotation();
}

inline bool Receives(const Component* c) {
    return c->handle()->object && c->isAwake() && c->gameObject() && c->gameObject()->activeInHierarchy() &&
           !c->gameObject()->isDestroyPending();
}

}  // namespace engine::physics_detail
