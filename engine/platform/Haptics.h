#pragma once
// Haptic pulses by kind or by explicit strength and duration, sent to one device.
#include <cstdint>

#include "engine/platform/IHapticDevice.h"

namespace engine {

enum class HapticStrength { Light, Medium, Heavy };

struct HapticPulse {
    float strength = 0;  // 0..1
    std::uint32_t durationMs = 0;
};

class Haptics {
  public:
    // Longest pulse we send: a stuck rumble is worse than a short one.
    static constexpr std::uint32_t MaxDurationMs = 1000;

    explicit Haptics(IHapticDevice& device) : device_(&device) {}

    static HapticPulse PulseFor(HapticStrength kind);

    void Pulse(HapticStrength kind);
    // Strength is clamped to 0..1 and the duration to MaxDurationMs; a zero pulse sends nothing.
    void Pulse(float strength, std::uint32_t durationMs);

  private:
    IHapticDevice* device_;
};

}  // namespace engine
