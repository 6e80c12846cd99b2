#pragma once
// Persistent haptics service: one pulse of a given kind on the device's haptics. A device without
// haptics gets nothing (no plain-vibration fallback); nothing is sent while the player's
// Vibration setting is off.
#include <memory>

#include "engine/platform/Haptics.h"
#include "engine/platform/IHapticDevice.h"
#include "game/core/GenericSingletonClass.h"
#include "game/localisation_audio/HapticKind.h"

namespace MyGame::Managers {

class VibrationManager : public GenericSingletonClass<VibrationManager> {
  public:
    SR_COMPONENT(VibrationManager)

    bool iOSVibrationEnabled = true;
    bool AndroidVibrationEnabled = true;

    VibrationManager() = default;
    // A copy never shares the original's device.
    VibrationManager(const VibrationManager& other);

    void Vibrate(HapticKind vibrationType);

    // The pulse sent for a kind; a zero pulse (None) sends nothing.
    static engine::HapticPulse PulseFor(HapticKind kind);

    // Tests and tools route pulses elsewhere; null goes back to the device's own haptics, opened
    // at the first pulse.
    void SetDevice(engine::IHapticDevice* device) { device_ = device; }

    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::IHapticDevice* Device();

    engine::IHapticDevice* device_ = nullptr;
    std::unique_ptr<engine::IHapticDevice> ownDevice_;
};

}  // namespace MyGame::Managers
