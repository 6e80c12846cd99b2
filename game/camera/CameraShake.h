#pragma once
// Shakes the object it sits on (the main camera) around where it stood when the shake began,
// then puts it back exactly there.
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
    engine::Vector3 originalPos;

    // Starts a shake (or lengthens the running one, keeping its centre).
    void Shake();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    static engine::Vector3 InsideUnitSphere();
};

}  // namespace Utilities
