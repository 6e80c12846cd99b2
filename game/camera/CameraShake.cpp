#include "game/camera/CameraShake.h"

#include "game/core/PlayerDataManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

SR_REGISTER_COMPONENT(Utilities::CameraShake);

namespace Utilities {

using engine::Vector3;

void CameraShake::Awake() {
    camTransform = transform();
}

void CameraShake::OnEnable() {
    if (camTransform && !isShaking) originalPos = camTransform->localPosition();
}

void CameraShake::OnDisable() {
    if (camTransform && offsetApplied_) camTransform->setLocalPosition(originalPos);
    offsetApplied_ = false;
    isShaking = false;
    curShakeDuration = 0;
}

void CameraShake::Shake() {
    // The player may have switched the shaking off (it upsets some stomachs).
    if (!MyGame::Managers::PlayerDataManager::ScreenShakeOn()) return;
    // A blast during a shake just makes it run longer: the centre is always the unshaken place.
    curShakeDuration = shakeEffectDuration;
}

void CameraShake::Update() {
    // Take last frame's offset off before anyone else looks at the position.
    if (camTransform && offsetApplied_) camTransform->setLocalPosition(originalPos);
    offsetApplied_ = false;
}

void CameraShake::LateUpdate() {
    if (!camTransform) return;
    if (curShakeDuration > 0) {
        isShaking = true;
        originalPos = camTransform->localPosition();
        camTransform->setLocalPosition(originalPos + InsideUnitSphere() * shakeAmount);
        offsetApplied_ = true;
        curShakeDuration -= engine::Time::deltaTime() * decreaseFactor;
    } else {
        curShakeDuration = 0;
        isShaking = false;
    }
}

float CameraShake::Next() {
    // xorshift32: small, and the shake's alone.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

Vector3 CameraShake::InsideUnitSphere() {
    // Rejection sampling: uniform in the ball.
    for (;;) {
        Vector3 p(Next(), Next(), Next());
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
    }
}

void CameraShake::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, shakeEffectDuration);
    SR_FIELD(v, shakeAmount);
    SR_FIELD(v, decreaseFactor);
}

}  // namespace Utilities
