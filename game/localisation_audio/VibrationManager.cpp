#include "game/localisation_audio/VibrationManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Objects.h"
#include "engine/platform/SdlHapticDevice.h"
#include "game/core/PlayerDataManager.h"

SR_REGISTER_COMPONENT(MyGame::Managers::VibrationManager);

namespace MyGame::Managers {

VibrationManager::VibrationManager(const VibrationManager& other)
    : GenericSingletonClass<VibrationManager>(other),
      iOSVibrationEnabled(other.iOSVibrationEnabled),
      AndroidVibrationEnabled(other.AndroidVibrationEnabled),
      device_(other.device_) {}

engine::HapticPulse VibrationManager::PulseFor(HapticKind kind) {
    // Impacts use the platform's taps; the notification kinds are single pulses ordered by how
    // much they should be felt: a selection tick, then success, warning and failure.
    switch (kind) {
        case HapticKind::Selection:
            return {0.2f, 10};
        case HapticKind::Success:
            return {0.5f, 30};
        case HapticKind::Warning:
            return {0.7f, 50};
        case HapticKind::Failure:
            return {1.0f, 80};
        case HapticKind::LightImpact:
            return engine::Haptics::PulseFor(engine::HapticStrength::Light);
        case HapticKind::MediumImpact:
            return engine::Haptics::PulseFor(engine::HapticStrength::Medium);
        case HapticKind::HeavyImpact:
            return engine::Haptics::PulseFor(engine::HapticStrength::Heavy);
        case HapticKind::None:
            break;
    }
    return {};
}

engine::IHapticDevice* VibrationManager::Device() {
    if (device_) return device_;
    if (!ownDevice_) ownDevice_ = std::make_unique<engine::SdlHapticDevice>();
    return ownDevice_.get();
}

void VibrationManager::Vibrate(HapticKind vibrationType) {
    // The player's switch in the settings; a run without a player record (tools) always pulses.
    if (auto* player = engine::FindObjectOfType<PlayerDataManager>(); player && !player->Vibration) return;
    const engine::HapticPulse pulse = PulseFor(vibrationType);
    if (pulse.durationMs == 0) return;  // None, or a value outside the enumeration
    engine::Haptics(*Device()).Pulse(pulse.strength, pulse.durationMs);
}

void VibrationManager::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, iOSVibrationEnabled);
    SR_FIELD(v, AndroidVibrationEnabled);
}

}  // namespace MyGame::Managers
