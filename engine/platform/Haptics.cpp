#include "engine/platform/Haptics.h"

#include <algorithm>
#include <cmath>

namespace engine {

HapticPulse Haptics::PulseFor(HapticStrength kind) {
    // Short taps, longer and stronger with the kind, in the range phones use for impact feedback.
    switch (kind) {
        case HapticStrength::Light:
            return {0.3f, 20};
        case HapticStrength::Medium:
            return {0.6f, 40};
        case HapticStrength::Heavy:
            return {1.0f, 70};
    }
    return {};
}

void Haptics::Pulse(HapticStrength kind) {
    HapticPulse pulse = PulseFor(kind);
    Pulse(pulse.strength, pulse.durationMs);
}

void Haptics::Pulse(float strength, std::uint32_t durationMs) {
    if (!std::isfinite(strength)) return;
    strength = std::clamp(strength, 0.0f, 1.0f);
    durationMs = std::min(durationMs, MaxDurationMs);
    if (strength <= 0.0f || durationMs == 0) return;
    device_->Rumble(strength, durationMs);
}

}  // namespace engine
