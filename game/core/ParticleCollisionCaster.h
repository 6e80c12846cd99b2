#pragma once
// Lets particles that ask for collision (a torch's "Fire", sparks) hit the physics colliders:
// a ray along each particle's step, and an overlap test at its end for a particle that starts
// or ends inside a shape. Install once; the instance lives for the whole run.
#include "engine/render/ParticleCollision.h"

namespace MyGame {

class ParticleCollisionCaster final : public engine::ParticleCollisionProvider {
  public:
    bool Cast(engine::Vector2 from, engine::Vector2 to, float radius, int layerMask,
              engine::ParticleHit& hit) override;

    static void Install();
};

}  // namespace MyGame
