/*
 * Folds the float bits of each body's pose and velocities into one 64-bit value; body order
 * counts, since each step builds on the last.
 */
#include "engine/physics/PhysicsStateHash.h"

#include <cstring>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// FNV-1a over 32-bit words.
void Mix(uint64_t& h, float f) {
    // Copying the bits keeps 0.0 and -0.0 distinct, though they compare equal.
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xffu;
        h *= 1099511628211ull;
    }
}

}  // namespace

uint64_t PhysicsStateHash(const Scene& scene) {
    const auto* world = scene.FindExtension<PhysicsWorld>();
    if (!world) return 0;
    // A world without bodies returns this start value, not 0.
    uint64_t h = 14695981039346656037ull;
    for (const Rigidbody2D* rb : world->rigidbodies()) {
        const Vector2 p = rb->position(), v = rb->velocity();
        Mix(h, p.x);
        Mix(h, p.y);
        Mix(h, rb->rotation());
        Mix(h, v.x);
        Mix(h, v.y);
        Mix(h, rb->angularVelocity());
    }
    return h;
}

}  // namespace engine
