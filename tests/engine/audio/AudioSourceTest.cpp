/*
 * Checks the component that game objects use to play sound, from its settings down to the samples
 * that come out of the mixer. A source starts voices in the AudioSystem's mixer and passes later
 * changes of volume, pitch or mute on to them. Time moves in two ways that add up: running engine
 * frames advances the mixer at the headless clock, and rendering straight from it does the same
 * while returning the samples. Sources and the static point playback find the audio system through
 * the running engine.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"

using namespace engine;

namespace {

constexpr int kRate = 48000;
constexpr float kFrame = 1.0f / 60.0f;  // 800 mixer frames

AudioClipPtr Constant(const char* name, float seconds, float value = 0.5f) {
    return AudioClip::Create(name, std::vector<float>(std::size_t(seconds * kRate), value), 1, kRate);
}

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        // The engine owns the system and audio is only a borrowed pointer. Members are initialised
        // before this body runs, so music already exists when it is registered.
        audio = engine.AddSystem(std::make_unique<AudioSystem>(true));
        audio->AddClip(music);
    }

    AudioSource* MakeSource(bool playOnAwake = false) {
        GameObject* o = GameObject::Create("speaker");
        AudioSource* s = o->AddComponent<AudioSource>();
        // Off unless asked for, so each test decides when a voice starts.
        s->setPlayOnAwake(playOnAwake);
        return s;
    }

    // Reads straight from the mixer without an engine tick, yet still moves every voice on by that
    // many frames.
    std::vector<float> Mix(int frames) {
        std::vector<float> out(std::size_t(frames) * 2);
        audio->mixer().Render(out.data(), frames);
        return out;
    }

    Engine engine;
    AudioSystem* audio = nullptr;
    AudioClipPtr music = Constant("music_test", 1.0f, 0.25f);
};

struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        Log::SetSink([this](LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    ~LogCapture() { Log::SetSink({}); }
};

}  // namespace

TEST_F(AudioSourceTest, ClipNamedInDataPlaysOnAwakeAndUnknownNamesAreReported) {
    GameObject* o = GameObject::Create("radio");
    {
        Engine::ActivationBatch batch;  // fields are set before Awake, as a scene load does
        const auto data = nlohmann::json::parse(R"({"clip": "music_test", "loop": true})");
        JsonFieldReader read(data, "test.json");
        o->AddComponent<AudioSource>()->Fields(read);
    }
    // Looked up only after the batch has closed, because activation, and with it the start of
    // playback, waits for the end of that scope.
    AudioSource* s = o->GetComponent<AudioSource>();
    ASSERT_EQ(s->clip(), music);
    EXPECT_TRUE(s->loop());
    EXPECT_TRUE(s->isPlaying());

    // Installed after the valid source was built, so the single line counted below can only come
    // from the broken one.
    LogCapture log;
    GameObject* bad = GameObject::Create("broken");
    {
        Engine::ActivationBatch batch;
        const auto data = nlohmann::json::parse(R"({"clip": "no_such_clip"})");
        JsonFieldReader read(data, "test.json");
        bad->AddComponent<AudioSource>()->Fields(read);
    }
    EXPECT_FALSE(bad->GetComponent<AudioSource>()->isPlaying());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("broken"), std::string::npos);
    EXPECT_NE(log.lines[0].find("no_such_clip"), std::string::npos);
}

TEST_F(AudioSourceTest, OneShotsFinishOnTheHeadlessClock) {
    AudioSource* s = MakeSource();
    s->PlayOneShot(Constant("blip", 0.1f));
    EXPECT_TRUE(s->isPlaying());
    // The blip is 4800 mixer frames long. Five engine frames make 4000, and two more make 5600.
    engine.RunFrames(5, kFrame);  // 83 ms
    EXPECT_TRUE(s->isPlaying());
    engine.RunFrames(2, kFrame);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotVolumeIsSourceVolumeTimesScale) {
    AudioSource* s = MakeSource();
    s->setVolume(0.5f);
    s->PlayOneShot(Constant("blip", 0.1f, 0.8f), 0.4f);
    auto out = Mix(100);
    // Index 20 is the left sample of frame 10, and the expected level is 0.8 * 0.5 * 0.4 = 0.16.
    EXPECT_NEAR(out[20], 0.8f * 0.5f * 0.4f, 1e-6f);
}

TEST_F(AudioSourceTest, SourcePitchAppliesToOneShotsAlreadySounding) {
    AudioSource* s = MakeSource();
    s->setPitch(1.2f);
    s->PlayOneShot(Constant("scream", 1.0f));
    Mix(12000);         // 0.25 s at 1.2: 0.3 s of the scream played
    s->setPitch(1.0f);  // another sound resets the shared pitch...
    s->PlayOneShot(Constant("click", 0.5f));
    // ...so the rest (0.7 s) runs at 1: it would end 0.117 s sooner had it kept 1.2.
    Mix(31200);
    EXPECT_TRUE(s->isPlaying());
    Mix(2410);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, MutedMusicKeepsRunningAndResumesWhereItGot) {
    AudioSource* s = MakeSource();
    s->setClip(music);
    s->setLoop(true);
    s->Play();
    engine.RunFrames(15, kFrame);  // 0.25 s
    s->setMute(true);
    Mix(AudioMixer::kRampFrames);  // fade out
    auto silent = Mix(4800);
    for (float x : silent) ASSERT_EQ(x, 0.0f);
    engine.RunFrames(51, kFrame);  // past the 1 s loop point
    EXPECT_TRUE(s->isPlaying());
    // Adds up every stretch since Play, the fade and the silent part included, then takes off one
    // pass of the 1 s clip.
    const float expected = 0.25f + float(AudioMixer::kRampFrames + 4800) / kRate + 51 * kFrame - 1.0f;
    EXPECT_NEAR(s->time(), expected, 1e-4f);
    s->setMute(false);
    Mix(AudioMixer::kRampFrames);
    EXPECT_NEAR(Mix(10)[4], 0.25f, 1e-6f);
}

TEST_F(AudioSourceTest, PlayRestartsStopSilencesEverythingAndDisableStops) {
    AudioSource* s = MakeSource();
    s->setClip(music);
    s->Play();
    s->PlayOneShot(Constant("blip", 0.5f));
    engine.RunFrames(6, kFrame);
    s->Play();
    EXPECT_NEAR(s->time(), 0.0f, 1e-6f);
    // Play restarts the clip's voice without adding another and leaves the one-shot alone: one
    // music voice plus the blip.
    EXPECT_EQ(audio->mixer().ActiveVoiceCount(), 2);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio->mixer().ActiveVoiceCount(), 0);

    s->setPlayOnAwake(true);
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);  // enabling a play-on-awake source starts it
    EXPECT_TRUE(s->isPlaying());
    s->gameObject()->SetActive(false);
    EXPECT_EQ(audio->mixer().ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, CopyTakesSettingsButNotTheOriginalsVoices) {
    AudioSource* s = MakeSource();
    s->setClip(music);
    s->setVolume(0.3f);
    s->Play();
    // Copied while the original is sounding. The copy must hold no handle to that voice, or the
    // Stop and setVolume calls below would reach the original.
    AudioSource* copy = Instantiate(s, {0, 0, 0}, 0.0f);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->clip(), music);
    EXPECT_FLOAT_EQ(copy->volume(), 0.3f);
    copy->Stop();
    copy->setVolume(0.0f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(Mix(10)[2], 0.25f * 0.3f, 1e-6f);
}

TEST_F(AudioSourceTest, PlayClipAtPointPansAgainstTheListener) {
    GameObject* cam = GameObject::Create("camera");
    cam->AddComponent<AudioListener>();
    cam->transform()->setPosition({10, 0, -10});
    // The sound sits kPanDistance to the right of the listener, which is enough for the full
    // kMaxPan. The offsets in height and depth cost no level: 0.5 * 0.8 = 0.4 on the right.
    AudioSource::PlayClipAtPoint(Constant("boom", 0.1f, 0.5f), {10 + AudioSystem::kPanDistance, 3, 0}, 0.8f);
    auto out = Mix(10);
    EXPECT_NEAR(out[1], 0.4f, 1e-6f);                                  // right at full level
    EXPECT_NEAR(out[0], 0.4f * (1.0f - AudioSystem::kMaxPan), 1e-6f);  // left attenuated

    Destroy(cam);
    // Destruction takes effect during the tick, so the listener is checked only after it. The next
    // sound then has to play with no listener to pan against.
    engine.Tick(kFrame);
    EXPECT_EQ(audio->listener(), nullptr);
    AudioSource::PlayClipAtPoint(Constant("boom", 0.1f, 0.5f), {100, 0, 0}, 1.0f);
    audio->mixer().StopAll();
}

// Uses a bare engine instead of the fixture, so no AudioSystem exists. Every call on the source,
// and the static one, has to do without a mixer.
TEST(AudioSourceWithoutSystem, IsSilentAndSafe) {
    Engine engine;
    GameObject* o = GameObject::Create("mute");
    AudioSource* s = o->AddComponent<AudioSource>();
    s->setClip(Constant("x", 0.1f));
    s->Play();
    s->PlayOneShot(s->clip(), 0.4f);
    s->setPitch(1.2f);
    EXPECT_FALSE(s->isPlaying());
    AudioSource::PlayClipAtPoint(s->clip(), {0, 0, 0});
}
