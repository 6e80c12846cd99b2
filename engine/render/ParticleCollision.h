#pragma once
// The seam between particles and physics. The physics module registers a provider (a swept
// circle cast against its colliders); components that want to know when particles hit their
// object implement ParticleCollisionListener. Without a provider, collision does nothing.
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class ParticleSystem;

struct ParticleHit {
    Vector2 point;
    Vector2 normal;
    GameObject* object = nullptr;  // the object whose collider was hit
};

class ParticleCollisionProvider {
  public:
    virtual ~ParticleCollisionProvider() = default;
    // First collider on `layerMask` touched by a circle of `radius` moving from `from` to `to`.
    virtual bool Cast(Vector2 from, Vector2 to, float radius, int layerMask, ParticleHit& hit) = 0;
};

class ParticleCollisionListener {
  public:
    virtual ~ParticleCollisionListener() = default;
    // Called on every component of the hit object that implements it, once per particle hit.
    virtual void OnParticleCollision(ParticleSystem& source, const ParticleHit& hit) = 0;
};

}  // namespace engine
