#include "game/camera/CameraShake.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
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

void CameraShake::Shake() {
    // A blast during a shake must not re-centre on the displaced position, or the camera would
    // settle off its place; the running shake keeps its centre and just runs longer.
    if (camTransform && !isShaking) originalPos = camTransform->localPosition();
    curShakeDuration = shakeEffectDuration;
}

void CameraShake::Update() {
    if (!camTransform) return;
    if (curShakeDuration > 0) {
        isShaking = true;
        camTransform->setLocalPosition(originalPos + InsideUnitSphere() * shakeAmount);
        curShakeDuration -= engine::Time::deltaTime() * decreaseFactor;
    } else {
        curShakeDuration = 0;
        if (isShaking) {
            camTransform->setLocalPosition(originalPos);
            isShaking = false;
        }
    }
}

Vector3 CameraShake::InsideUnitSphere() {
    // Rejection sampling: uniform in the ball, from the shared generator (shakes replay).
    for (;;) {
        Vector3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                  engine::Random::Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
    }
}

void CameraShake::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, shakeEffectDuration);
    SR_FIELD(v, shakeAmount);
    SR_FIELD(v, decreaseFactor);
}

}  // namespace Utilities
