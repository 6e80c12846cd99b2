/*
 * Checks how the mixer's clock is driven by whichever backend is chosen. The null backend moves
 * voices on by the frame time passed to Update, while the SDL one pulls samples from its own
 * callback thread. Create picks between them from the headless flag and from whether a device
 * opens. Each backend works on a mixer owned by the test, so the mixer must outlive it.
 */
#include "engine/audio/AudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// The sink captures this and is shared by all logging, so the object must stay where it was built,
// and only one capture can be active at a time.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        Log::SetSink([this](LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    ~LogCapture() { Log::SetSink({}); }
};

// Sets SDL_AUDIODRIVER for one test and puts the caller's value back afterwards.
struct ScopedDriver {
    std::string previous;
    bool had = false;
    explicit ScopedDriver(const char* driver) {
        if (const char* p = std::getenv("SDL_AUDIODRIVER")) {
            // Copied into a string because setenv may invalidate the pointer getenv returned.
            previous = p;
            had = true;
        }
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedDriver() {
        if (had)
            setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
};

AudioClipPtr Tone(float seconds) {
    return AudioClip::Create("tone", std::vector<float>(std::size_t(seconds * 48000), 0.1f), 1, 48000);
}

}  // namespace

TEST(NullAudioBackend, FrameTimeAdvancesTheMixerIncludingFractions) {
    AudioMixer mixer;
    NullAudioBackend backend(mixer);
    EXPECT_FALSE(backend.audible());
    VoiceHandle v = mixer.Play(Tone(0.5f));
    for (int i = 0; i < 29; ++i) backend.Update(1.0f / 60.0f);  // 0.4833 s
    EXPECT_TRUE(mixer.IsPlaying(v));
    EXPECT_NEAR(mixer.Time(v), 29.0f / 60.0f, 1.0f / 48000);
    // Two more updates make 31/60 = 0.517 s, past the end of the 0.5 s tone.
    backend.Update(1.0f / 60.0f);
    backend.Update(1.0f / 60.0f);
    EXPECT_FALSE(mixer.IsPlaying(v));
    backend.Update(-1.0f);  // ignored, no crash
}

TEST(AudioBackend, HeadlessNeverOpensADevice) {
    AudioMixer mixer;
    LogCapture log;
    auto backend = AudioBackend::Create(mixer, true);
    EXPECT_STREQ(backend->name(), "null");
    EXPECT_TRUE(log.lines.empty());
}

TEST(AudioBackend, UnavailableDeviceFallsBackToNullWithOneLogLine) {
    ScopedDriver driver("no_such_driver");
    AudioMixer mixer;
    // Installed before Create so that the fallback message is caught.
    LogCapture log;
    auto backend = AudioBackend::Create(mixer, false);
    EXPECT_STREQ(backend->name(), "null");
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(AudioBackend, SdlCallbackPullsFromTheMixer) {
    // SDL's dummy driver runs the real callback thread without sound hardware.
    ScopedDriver driver("dummy");
    AudioMixer mixer;
    auto backend = AudioBackend::Create(mixer, false);
    ASSERT_STREQ(backend->name(), "sdl");
    VoiceHandle v = mixer.Play(Tone(0.05f));
    // Main-thread commands while the callback mixes (the race a sanitizer build would see).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The deadline turns a callback that never runs into a failed check instead of a hang. The
    // tone itself lasts only 0.05 s.
    while (mixer.IsPlaying(v) && std::chrono::steady_clock::now() < deadline) {
        mixer.SetPitch(v, 1.1f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(mixer.IsPlaying(v));
    backend.reset();  // closes the device before the mixer goes
}
