#include "game/level_objects/Torch.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

SR_REGISTER_COMPONENT(MyGame::Objects::Torch);

namespace MyGame::Objects {

void Torch::Start() {
    // Level data may hold anything: a cycle of zero length would spin without waiting.
    activeTime = std::max(activeTime, 0.05f);
    pauseTime = std::max(pauseTime, 0.05f);
    delayBeforeEnablingCollider = std::max(delayBeforeEnablingCollider, 0.0f);
    particles = GetComponentInChildren<engine::ParticleSystem>(true);
    if (selfActive) {
        active = true;
        StartRoutine(Burn());
    } else {
        active = false;
        if (particles) particles->Stop();
    }
}

void Torch::Activate() {
    StartRoutine(Burn());
}

void Torch::SetDamage(bool on) {
    if (DamageCollider) DamageCollider->gameObject()->SetActive(on);
}

engine::Routine Torch::Burn() {
    if (particles) particles->Play();
    active = true;
    // Not cancelled when the flame goes out: a delay longer than the burn lights the damage
    // during the pause, as the level's timing asks.
    engine::Ref<Torch> self(this);
    engine::Tween::DelayedCall(gameObject(), delayBeforeEnablingCollider, [self] {
        if (self) self->SetDamage(true);
    });
    co_await engine::Wait::Seconds(activeTime);
    StartRoutine(Rest());
}

engine::Routine Torch::Rest() {
    if (particles) particles->Stop();
    active = false;
    SetDamage(false);
    co_await engine::Wait::Seconds(pauseTime);
    StartRoutine(Burn());
}

void Torch::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, selfActive);
    SR_FIELD(v, activeTime);
    SR_FIELD(v, pauseTime);
    SR_FIELD(v, delayBeforeEnablingCollider);
    SR_FIELD(v, DamageCollider);
    SR_FIELD(v, active);
    SR_FIELD(v, particles);
}

}  // namespace MyGame::Objects
