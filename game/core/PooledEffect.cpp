#include "game/core/PooledEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/render/ParticleSystem.h"

namespace MyGame {

void PooledEffect::OnCopied() {
    particles_.clear();
    gameObject()->GetComponentsInChildren(particles_, true);
}

void PooledEffect::Awake() {
    particles_.clear();
    gameObject()->GetComponentsInChildren(particles_, true);
}

void PooledEffect::OnEnable() {
    // A pooled copy comes back with its particles spent: start it over. The first time the
    // particles start on their own, when they wake.
    if (reused_)
        for (engine::ParticleSystem* ps : particles_) {
            ps->Stop(true);
            if (ps->playOnAwake) ps->Play();
        }
    reused_ = true;
    engine::ObjectPool::Release(gameObject(), lifetime);
}

void PooledEffect::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, lifetime);
}

}  // namespace MyGame
