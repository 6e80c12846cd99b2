/*
 * Checks what Haptics passes on to its device. A recording device stands in for hardware and keeps
 * the pulses in call order, so the tests can compare strengths and durations after clamping and
 * filtering. The last test uses the SDL device instead and checks only that the calls return.
 */
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/platform/SdlHapticDevice.h"

namespace engine {
namespace {

class RecordingHapticDevice : public IHapticDevice {
  public:
    void Rumble(float strength, std::uint32_t durationMs) override {
        pulses.push_back({strength, durationMs});
    }
    std::vector<HapticPulse> pulses;
};

TEST(Haptics, KindsGrowInStrengthAndLength) {
    RecordingHapticDevice device;
    Haptics haptics(device);
    haptics.Pulse(HapticStrength::Light);
    haptics.Pulse(HapticStrength::Medium);
    haptics.Pulse(HapticStrength::Heavy);
    ASSERT_EQ(device.pulses.size(), 3u);
    // Each pulse must strictly exceed the one before in both values, so two kinds may not share a
    // strength or a duration.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_GT(device.pulses[i].strength, device.pulses[i - 1].strength);
        EXPECT_GT(device.pulses[i].durationMs, device.pulses[i - 1].durationMs);
    }
    EXPECT_EQ(device.pulses[2].strength, 1.0f);
}

TEST(Haptics, ExplicitPulsesAreClampedAndEmptyOnesDropped) {
    // Six pulses go in and two come out. Strength 2.0 is cut to 1.0 and 60000 ms to MaxDurationMs,
    // while zero or negative strength and zero duration never reach the device.
    RecordingHapticDevice device;
    Haptics haptics(device);
    haptics.Pulse(2.0f, 50);
    haptics.Pulse(0.5f, 60000);
    haptics.Pulse(0.0f, 50);
    haptics.Pulse(-1.0f, 50);
    haptics.Pulse(0.5f, 0);
    // NaN compares false with everything, so a plain "strength <= 0" test would let it through; it
    // has to be dropped too.
    haptics.Pulse(std::nanf(""), 50);
    ASSERT_EQ(device.pulses.size(), 2u);
    EXPECT_EQ(device.pulses[0].strength, 1.0f);
    EXPECT_EQ(device.pulses[0].durationMs, 50u);
    EXPECT_EQ(device.pulses[1].durationMs, Haptics::MaxDurationMs);
}

TEST(Haptics, SdlDeviceWithoutHardwareIsANoOp) {
    // Test machines have no controller: the real device must accept pulses and do nothing.
    SdlHapticDevice device;
    Haptics haptics(device);
    haptics.Pulse(HapticStrength::Heavy);
    haptics.Pulse(0.5f, 100);
}

}  // namespace
}  // namespace engine
