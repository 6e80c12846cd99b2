/*
 * Renders tones, noise, a pitch sweep and filtered sines and judges them by measurement instead of
 * stored samples. Frequency counts zero crossings and Rms gives the level, both over float buffers
 * at kRate, and the tolerances allow for how coarse these measures are. Envelope levels and mixing
 * are compared with values worked out by hand.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Envelope.h"
#include "engine/audio/OnePoleFilter.h"
#include "engine/audio/Oscillator.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;

// Upward zero crossings per second over [from, to) frames: the fundamental of a clean tone.
float Frequency(const std::vector<float>& b, std::size_t from, std::size_t to) {
    int crossings = 0;
    // Each step looks one sample back, hence from + 1. The range must not be empty and must end
    // within the buffer.
    for (std::size_t i = from + 1; i < to; ++i)
        if (b[i - 1] < 0.0f && b[i] >= 0.0f) ++crossings;
    // The count is whole, so the result moves in steps of kRate / (to - from): 1 Hz over a second,
    // 20 Hz over 2400 frames.
    return float(crossings) * kRate / float(to - from);
}

// from skips a settling stretch and must lie below b.size(), or the mean divides by zero.
float Rms(const std::vector<float>& b, std::size_t from = 0) {
    double sum = 0;
    for (std::size_t i = from; i < b.size(); ++i) sum += double(b[i]) * b[i];
    return float(std::sqrt(sum / double(b.size() - from)));
}

}  // namespace

TEST(Oscillator, PeriodicWavesHitTheirFrequencyAndStayInRange) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
        Oscillator osc(w, kRate);
        std::vector<float> b(kRate);
        for (float& s : b) s = osc.Next(440.0f);
        EXPECT_NEAR(Frequency(b, 0, b.size()), 440.0f, 2.0f) << int(w);
        for (float s : b) ASSERT_LE(std::fabs(s), 1.1f) << int(w);  // PolyBLEP may overshoot a hair
        // A full-scale saw or triangle has an RMS of about 0.58, so this catches a silent or badly
        // scaled wave.
        EXPECT_GT(Rms(b), 0.3f) << int(w);
    }
}

TEST(Oscillator, NoiseIsRepeatableBySeedAndRoughlyCentred) {
    Oscillator a(Waveform::Noise, kRate, 7), b(Waveform::Noise, kRate, 7), c(Waveform::Noise, kRate, 8);
    double sum = 0;
    bool differs = false;
    for (int i = 0; i < 48000; ++i) {
        float x = a.Next(0);
        ASSERT_EQ(x, b.Next(0));
        // Equal seeds must agree on every sample; another seed need only differ once.
        differs |= x != c.Next(0);
        ASSERT_LE(std::fabs(x), 1.0f);
        sum += x;
    }
    EXPECT_TRUE(differs);
    // The mean of 48000 independent samples within 1 strays by about 1 / sqrt(48000) = 0.005 at
    // most, so 0.02 leaves room.
    EXPECT_NEAR(sum / 48000, 0.0, 0.02);
}

TEST(Envelope, FollowsAttackDecaySustainRelease) {
    Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    const float gate = 0.5f;
    struct Case {
        float t, level;
    };
    // At 0.15 the decay is halfway from 1 to 0.5, so 0.75. At 0.6 the release is half done and the
    // level is 0.125, which is 0.5 times 0.5 squared: the fall is curved, as a straight line would
    // give 0.25.
    const Case cases[] = {{-0.1f, 0},   {0, 0},       {0.05f, 0.5f},  {0.1f, 1.0f}, {0.15f, 0.75f},
                          {0.3f, 0.5f}, {0.5f, 0.5f}, {0.6f, 0.125f}, {0.7f, 0},    {2, 0}};
    for (const Case& c : cases) EXPECT_NEAR(e.Level(c.t, gate), c.level, 1e-4f) << "t " << c.t;
    // Releasing during the attack falls from where it got to, without a jump.
    EXPECT_NEAR(e.Level(0.05f + 1e-4f, 0.05f), 0.5f, 1e-2f);
    // The gate of 0.5 plus the release of 0.2.
    EXPECT_FLOAT_EQ(e.Length(gate), 0.7f);
}

TEST(Synth, PitchSweepGoesFromStartToEndFrequency) {
    Synth s(kRate);
    SynthLayer l;
    l.startHz = 200;
    l.endHz = 800;
    l.gate = 1.0f;
    // Nearly flat, so the level hardly disturbs the crossings.
    l.envelope = Envelope{0.001f, 0.001f, 1.0f, 0.01f};
    std::vector<float> b = s.Render(l);
    // 2400 frames resolve only 20 Hz, so the tolerance cannot be much tighter.
    EXPECT_NEAR(Frequency(b, 0, 2400), 207.0f, 25.0f);       // first 50 ms
    EXPECT_NEAR(Frequency(b, 45600, 48000), 790.0f, 40.0f);  // last 50 ms of the gate
}

TEST(OnePoleFilter, LowPassKeepsLowsAndHighPassKeepsHighs) {
    auto through = [](OnePoleFilter::Mode mode, float hz) {
        OnePoleFilter f(mode, 1000.0f, kRate);
        Oscillator osc(Waveform::Sine, kRate);
        std::vector<float> b(kRate / 4);
        for (float& x : b) x = f.Process(osc.Next(hz));
        // Measures the second half, once the filter has settled, against the RMS of a unit sine: 1
        // means unchanged. One pole at 1000 Hz leaves about 0.1 of a 10000 Hz tone.
        return Rms(b, b.size() / 2) / (1.0f / std::sqrt(2.0f));
    };
    EXPECT_GT(through(OnePoleFilter::Mode::LowPass, 100), 0.95f);
    EXPECT_LT(through(OnePoleFilter::Mode::LowPass, 10000), 0.15f);
    EXPECT_LT(through(OnePoleFilter::Mode::HighPass, 50), 0.1f);
    EXPECT_GT(through(OnePoleFilter::Mode::HighPass, 10000), 0.9f);
}

TEST(Synth, MixIntoGrowsOrWrapsAndNormalizeSetsThePeak) {
    std::vector<float> dst(4, 0.0f);
    // From offset 2 in four samples, 1 and 2 land at the end and 3 wraps round to index 0.
    Synth::MixInto(dst, {1, 2, 3}, 2, 1.0f, true);
    EXPECT_EQ(dst, (std::vector<float>{3, 0, 1, 2}));
    // Without wrapping, two samples at offset 5 grow the buffer to 7; the gap at index 4 is filled
    // with 0 and the gain doubles the ones.
    Synth::MixInto(dst, {1, 1}, 5, 2.0f);
    EXPECT_EQ(dst, (std::vector<float>{3, 0, 1, 2, 0, 2, 2}));
    Synth::Normalize(dst, 0.8f);
    EXPECT_FLOAT_EQ(Synth::Peak(dst), 0.8f);
    std::vector<float> silent(10, 0.0f);
    Synth::Normalize(silent, 0.8f);  // no division by zero
    EXPECT_EQ(Synth::Peak(silent), 0.0f);
}
