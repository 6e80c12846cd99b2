/*
 * Tests a particle's step with a ray first and a circle at its end second, so the ray's exact
 * point and normal win when both would hit.
 */
#include "game/core/ParticleCollisionCaster.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"

namespace MyGame {

bool ParticleCollisionCaster::Cast(engine::Vector2 from, engine::Vector2 to, float radius, int layerMask,
                                   engine::ParticleHit& hit) {
    const engine::Vector2 step = to - from;
    const float length = step.magnitude();
    // A step this short has no usable direction to divide by, so it gets the overlap test alone.
    if (length > 1e-6f) {
        // Triggers are left out (queries skip them by default): fire passes through zones.
        if (engine::RaycastHit2D ray =
                engine::Physics2D::Raycast(from, step / length, length + radius, layerMask)) {
            hit.point = ray.point;
            hit.normal = ray.normal;
            hit.object = ray.collider->gameObject();
            return true;
        }
    }
    if (engine::Collider2D* inside = engine::Physics2D::OverlapCircle(to, radius, layerMask)) {
        hit.point = to;
        // An overlap gives no surface normal, so the hit faces back along the step: moving by (2,
        // 0) gives (-1, 0), and a particle at rest gets straight up.
        hit.normal = length > 1e-6f ? step / -length : engine::Vector2(0, 1);
        hit.object = inside->gameObject();
        return true;
    }
    return false;
}

void ParticleCollisionCaster::Install() {
    static ParticleCollisionCaster caster;
    engine::ParticleSystem::SetCollisionProvider(&caster);
}

}  // namespace MyGame
