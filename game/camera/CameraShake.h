#pragma once
// Shakes the object it sits on (the main camera) around where it stands, then puts it back
// exactly there. The offset is added after every other frame update (so a follow camera on the
// same object keeps steering from its own, unshaken position) and taken off again before the
// next frame's updates. Offsets come from a generator of the shake's own: a shake is
// presentation and must not move the match's shared random sequence.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace Utilities {

class CameraShake : public engine::Component {
  public:
    SR_COMPONENT(CameraShake)

    float shakeEffectDuration = 0.35f;  // seconds at a decrease factor of 1
    float shakeAmount = 0.7f;           // radius of the random offsets, world units
    float decreaseFactor = 1;

    // Run-time state.
    engine::Transform* camTransform = nullptr;
    bool isShaking = false;
    float curShakeDuration = 0;
    engine::Vector3 originalPos;  // the unshaken position while a shake runs

    // Starts a shake (or lengthens the running one, keeping its centre).
    void Shake();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::Vector3 InsideUnitSphere();
    float Next();  // uniform in [-1, 1]

    bool offsetApplied_ = false;
    uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace Utilities
