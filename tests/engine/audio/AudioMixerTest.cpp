/*
 * Checks the mixer's arithmetic sample by sample, with no device or thread involved. Play turns a
 * clip and its parameters into a voice and returns a handle; Render or Advance then moves all
 * voices forward by a number of output frames. Because time passes only through those two calls,
 * the tests can name the exact frame at which a voice ends, wraps or changes level. The handle
 * stays usable after its voice is gone, and calls through it then have no effect.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioMixer;
using engine::PlayParams;
using engine::VoiceHandle;

namespace {

constexpr int kRate = 48000;

AudioClipPtr Constant(std::size_t frames, float value = 0.5f, int rate = kRate) {
    return AudioClip::Create("const", std::vector<float>(frames, value), 1, rate);
}

// Strictly positive ramp: every sample differs, so a skipped or repeated sample shows.
AudioClipPtr Ramp(std::size_t frames) {
    std::vector<float> s(frames);
    // Values run from 0.1 up to just under 0.9, so no sample is zero and silence can't be mistaken
    // for clip data.
    for (std::size_t i = 0; i < frames; ++i) s[i] = 0.1f + 0.8f * float(i) / float(frames);
    return AudioClip::Create("ramp", std::move(s), 1, kRate);
}

// The output is interleaved stereo, two floats per frame. Rendering also moves the voices on, so a
// call whose result is dropped still counts as elapsed time.
std::vector<float> Render(AudioMixer& m, int frames) {
    std::vector<float> out(std::size_t(frames) * 2);
    m.Render(out.data(), frames);
    return out;
}

// Returns one past the last frame with a nonzero left sample, or 0 for silence. Gaps before that
// frame are not noticed, and the clip must hold nonzero samples for the result to mean anything.
int SoundingFrames(const std::vector<float>& stereo) {
    int n = 0;
    for (std::size_t f = 0; f < stereo.size() / 2; ++f)
        if (stereo[2 * f] != 0.0f) n = int(f) + 1;
    return n;
}

}  // namespace

TEST(AudioMixer, PitchAndClipRateSetHowLongAOneShotPlays) {
    struct Case {
        float pitch;
        int clipRate;
        int expectedFrames;
    };
    // 4800 clip frames; the voice sounds while its position is inside the clip.
    const Case cases[] = {
        {1.0f, kRate, 4800}, {1.2f, kRate, 4000},     {2.0f, kRate, 2400},
        {0.5f, kRate, 9600}, {1.0f, kRate / 2, 9600},  // half-rate clip lasts twice as long
    };
    for (const Case& c : cases) {
        AudioMixer m(kRate);
        PlayParams p;
        p.pitch = c.pitch;
        VoiceHandle v = m.Play(Constant(4800, 0.5f, c.clipRate), p);
        ASSERT_TRUE(v.valid());
        // Longer than the slowest case, 9600 frames, so every voice has ended by the time the
        // checks run.
        auto out = Render(m, 12000);
        EXPECT_NEAR(SoundingFrames(out), c.expectedFrames, 1)
            << "pitch " << c.pitch << " rate " << c.clipRate;
        EXPECT_FALSE(m.IsPlaying(v));
        EXPECT_EQ(m.ActiveVoiceCount(), 0);
    }
}

TEST(AudioMixer, IsPlayingTurnsFalseExactlyWhenTheClipEnds) {
    AudioMixer m(kRate);
    PlayParams p;
    p.pitch = 1.2f;
    VoiceHandle v = m.Play(Constant(1200), p);  // 1000 output frames
    // After 999 frames the position is 999 * 1.2 = 1198.8, still inside the 1200 clip frames. Two
    // more frames take it to 1201.2, which leaves room for rounding at exactly 1000.
    Render(m, 999);
    EXPECT_TRUE(m.IsPlaying(v));
    Render(m, 2);
    EXPECT_FALSE(m.IsPlaying(v));
}

TEST(AudioMixer, MutedLoopKeepsItsPositionAndResumesInStep) {
    AudioClipPtr clip = Ramp(1000);
    // The control plays the same clip and is never muted. Every render on one mixer is matched by
    // one of equal length on the other, or the two positions could not be compared.
    AudioMixer muted(kRate), control(kRate);
    PlayParams p;
    p.loop = true;
    p.pitch = 1.3f;
    VoiceHandle a = muted.Play(clip, p);
    VoiceHandle b = control.Play(clip, p);

    Render(muted, 500);
    Render(control, 500);
    muted.SetMute(a, true);
    Render(muted, AudioMixer::kRampFrames);  // fade out
    Render(control, AudioMixer::kRampFrames);
    auto silent = Render(muted, 2500);  // several loops while muted
    Render(control, 2500);
    for (float s : silent) ASSERT_EQ(s, 0.0f);
    EXPECT_TRUE(muted.IsPlaying(a));
    EXPECT_NEAR(muted.Time(a), control.Time(b), 1e-6f);

    muted.SetMute(a, false);
    // The fade has to finish before samples are compared, since the level is still rising during
    // it.
    Render(muted, AudioMixer::kRampFrames);  // fade in
    Render(control, AudioMixer::kRampFrames);
    auto x = Render(muted, 300), y = Render(control, 300);
    for (std::size_t i = 0; i < x.size(); ++i) ASSERT_NEAR(x[i], y[i], 1e-5f) << "sample " << i;
}

TEST(AudioMixer, VolumeScaleVolumeAndMasterMultiplyTheSamples) {
    AudioClipPtr clip = Ramp(2000);
    AudioMixer ref(kRate);
    ref.Play(clip);
    auto base = Render(ref, 1500);

    struct Case {
        float volume, scale, master, gain;
    };
    const Case cases[] = {{1, 0.4f, 1, 0.4f}, {0.5f, 1, 1, 0.5f}, {0.5f, 0.4f, 0.5f, 0.1f}};
    for (const Case& c : cases) {
        AudioMixer m(kRate);
        m.SetMasterVolume(c.master);
        PlayParams p;
        p.volume = c.volume;
        p.volumeScale = c.scale;
        m.Play(clip, p);
        auto out = Render(m, 1500);
        // The gain is the product of all three factors: 0.5 * 0.4 * 0.5 = 0.1 in the last case.
        for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], base[i] * c.gain, 1e-6f) << i;
    }
}

TEST(AudioMixer, LoopWrapsWithoutAGap) {
    AudioClipPtr clip = Ramp(480);
    AudioMixer m(kRate);
    PlayParams p;
    p.loop = true;
    m.Play(clip, p);
    // Three full passes plus 17 frames, so the run crosses three loop points and stops in the
    // middle of a pass.
    auto out = Render(m, 480 * 3 + 17);
    for (std::size_t f = 0; f < out.size() / 2; ++f)
        ASSERT_FLOAT_EQ(out[2 * f], clip->samples()[f % 480]) << "frame " << f;

    // With a fractional step the last sample interpolates towards the first, never to silence.
    AudioMixer m2(kRate);
    p.pitch = 1.37f;
    m2.Play(clip, p);
    auto out2 = Render(m2, 4000);
    // The ramp never goes below 0.1, so blending its last sample with its first can't either.
    // Blending with silence could.
    for (std::size_t f = 0; f < out2.size() / 2; ++f) ASSERT_GE(out2[2 * f], 0.1f) << "frame " << f;
}

TEST(AudioMixer, FullPoolStealsTheOldestOneShotButNeverALoop) {
    // Room for three voices: the loop and the first two one-shots fill it.
    AudioMixer m(kRate, 3);
    AudioClipPtr clip = Constant(48000);
    PlayParams loop;
    loop.loop = true;

    VoiceHandle music = m.Play(clip, loop);
    VoiceHandle first = m.Play(clip);
    VoiceHandle second = m.Play(clip);
    VoiceHandle third = m.Play(clip);  // steals `first`, the oldest one-shot
    ASSERT_TRUE(third.valid());
    EXPECT_FALSE(m.IsPlaying(first));
    EXPECT_TRUE(m.IsPlaying(second));
    EXPECT_TRUE(m.IsPlaying(music));
    // Both handles name the same slot, so the slot alone can't tell the mixer which play a handle
    // belongs to.
    EXPECT_EQ(third.slot, first.slot);

    // The stale handle must not touch the voice that took its slot.
    m.Stop(first);
    m.SetVolume(first, 0.0f);
    EXPECT_TRUE(m.IsPlaying(third));

    m.Stop(second);
    m.Stop(third);
    VoiceHandle l2 = m.Play(clip, loop), l3 = m.Play(clip, loop);
    ASSERT_TRUE(l2.valid() && l3.valid());
    // All three slots now hold loops, so nothing may be stolen. The play is refused with an
    // invalid handle and counted; the earlier steal was not counted as a refusal.
    VoiceHandle refused = m.Play(clip);
    EXPECT_FALSE(refused.valid());
    EXPECT_EQ(m.RefusedPlays(), 1u);
    EXPECT_TRUE(m.IsPlaying(music) && m.IsPlaying(l2) && m.IsPlaying(l3));
}

TEST(AudioMixer, PauseHoldsThePositionAndStopEndsTheVoice) {
    AudioMixer m(kRate);
    VoiceHandle v = m.Play(Ramp(48000));
    Render(m, 4800);
    m.SetPaused(v, true);
    auto quiet = Render(m, 4800);
    EXPECT_FALSE(m.IsPlaying(v));
    EXPECT_TRUE(m.IsPaused(v));
    EXPECT_NEAR(m.Time(v), 0.1f, 1e-5f);
    // Checked from the very first frame: a pause cuts in at once, whereas the mute test allows
    // kRampFrames for a fade.
    for (float s : quiet) ASSERT_EQ(s, 0.0f);
    m.SetPaused(v, false);
    Render(m, 4800);
    EXPECT_NEAR(m.Time(v), 0.2f, 1e-5f);
    m.SetTime(v, 0.05f);
    EXPECT_NEAR(m.Time(v), 0.05f, 1e-5f);
    m.Stop(v);
    EXPECT_FALSE(m.IsPlaying(v));
    EXPECT_EQ(m.Time(v), 0.0f);
    EXPECT_EQ(m.ActiveVoiceCount(), 0);
}

TEST(AudioMixer, PanAndStereoClipsReachTheRightChannels) {
    AudioMixer m(kRate);
    PlayParams left;
    left.pan = -1.0f;
    m.Play(Constant(1000, 0.5f), left);
    auto out = Render(m, 500);
    // Indices 200 and 201 are the left and right samples of frame 100. Full left pan keeps the
    // left channel at the clip's level and doesn't boost it.
    EXPECT_FLOAT_EQ(out[200], 0.5f);
    EXPECT_FLOAT_EQ(out[201], 0.0f);

    AudioMixer s(kRate);
    s.Play(AudioClip::Create("lr", {0.25f, -0.75f, 0.25f, -0.75f, 0.25f, -0.75f}, 2, kRate));
    auto st = Render(s, 2);
    EXPECT_FLOAT_EQ(st[0], 0.25f);
    EXPECT_FLOAT_EQ(st[1], -0.75f);
}

TEST(AudioMixer, SumIsClampedAndBadParametersAreSanitised) {
    AudioMixer m(kRate);
    // These eight alone add up to 7.2, far beyond the output limit of 1.
    for (int i = 0; i < 8; ++i) m.Play(Constant(1000, 0.9f));
    PlayParams bad;
    bad.pitch = std::nanf("");
    bad.volume = 7.0f;
    VoiceHandle v = m.Play(Constant(1000, -0.9f), bad);
    auto out = Render(m, 100);
    for (float s : out) {
        ASSERT_LE(s, 1.0f);
        ASSERT_GE(s, -1.0f);
    }
    // Brings the total to 100 + 899 = 999 frames, one short of the clip's end at pitch 1.
    Render(m, 899);
    EXPECT_TRUE(m.IsPlaying(v));  // NaN pitch fell back to 1: still inside its 1000 frames
    EXPECT_FALSE(m.Play(nullptr).valid());
    EXPECT_FALSE(m.Play(AudioClip::Create("empty", {}, 1, kRate)).valid());
}

TEST(AudioMixer, AdvanceWithoutOutputFinishesOneShotsAndWrapsLoops) {
    AudioMixer m(kRate);
    VoiceHandle shot = m.Play(Constant(4800));
    PlayParams p;
    p.loop = true;
    VoiceHandle loop = m.Play(Constant(4800), p);
    m.Advance(4799);
    EXPECT_TRUE(m.IsPlaying(shot));
    m.Advance(2);
    EXPECT_FALSE(m.IsPlaying(shot));
    EXPECT_TRUE(m.IsPlaying(loop));
    // 4799 + 2 = 4801 frames, which wraps at 4800 to a position of one frame.
    EXPECT_NEAR(m.Time(loop), 1.0f / kRate, 1e-6f);
}
