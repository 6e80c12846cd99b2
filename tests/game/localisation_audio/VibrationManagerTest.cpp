/*
 * Sends each haptic kind through the VibrationManager to a device that only records, then inspects
 * the recorded pulses. The pulses arrive in the order of the kinds array, so a pulse's index tells
 * which kind produced it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "game/localisation_audio/VibrationManager.h"
#include "tests/game/localisation_audio/L10nAudioFixture.h"

using MyGame::HapticKind;
using MyGame::Managers::VibrationManager;

namespace {

struct RecordingDevice : engine::IHapticDevice {
    void Rumble(float strength, std::uint32_t durationMs) override {
        pulses.push_back({strength, durationMs});
    }
    std::vector<engine::HapticPulse> pulses;
};

class VibrationManagerTest : public l10n_audio_test::L10nAudioTest {};

TEST_F(VibrationManagerTest, EachKindSendsOnePulseAndNoneSendsNothing) {
    RecordingDevice device;
    // The test creates no manager of its own; Instance supplies one.
    VibrationManager* vibration = VibrationManager::Instance();
    vibration->SetDevice(&device);

    const HapticKind kinds[] = {
        HapticKind::Selection,   HapticKind::Success,     HapticKind::Warning,
        HapticKind::Failure,     HapticKind::LightImpact, HapticKind::MediumImpact,
        HapticKind::HeavyImpact, HapticKind::None,        static_cast<HapticKind>(42)};
    for (HapticKind kind : kinds) vibration->Vibrate(kind);

    // Nine values go in, and the last two, None and the out-of-range 42, add nothing. An assertion
    // and not an expectation, because the code below indexes up to 6.
    ASSERT_EQ(device.pulses.size(), 7u) << "None and unknown values send nothing";
    auto same = [](engine::HapticPulse a, engine::HapticPulse b) {
        return a.strength == b.strength && a.durationMs == b.durationMs;
    };
    // The three impacts must match the engine's standard pulses in both strength and duration.
    EXPECT_TRUE(same(device.pulses[4], engine::Haptics::PulseFor(engine::HapticStrength::Light)));
    EXPECT_TRUE(same(device.pulses[5], engine::Haptics::PulseFor(engine::HapticStrength::Medium)));
    EXPECT_TRUE(same(device.pulses[6], engine::Haptics::PulseFor(engine::HapticStrength::Heavy)));
    // Compares neighbours only: indexes 0 to 3 are selection, success, warning and failure, and
    // each must be stronger than the one before.
    for (int i = 1; i < 4; ++i)
        EXPECT_GT(device.pulses[i].strength, device.pulses[i - 1].strength)
            << "selection < success < warning < failure";
}

}  // namespace
