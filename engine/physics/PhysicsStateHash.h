#pragma once
// A fingerprint of a scene's simulation: the exact bits of every body's position, rotation and
// velocities, in the world's body order. Two runs of the same match give the same value at
// every step, and the first step where they differ is where they diverged.
#include <cstdint>

namespace engine {

class Scene;

// 0 for a scene without a physics world.
uint64_t PhysicsStateHash(const Scene& scene);

}  // namespace engine
