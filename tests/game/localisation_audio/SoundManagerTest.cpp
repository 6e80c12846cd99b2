/*
 * Plays the game's sound effects through one AudioSource and measures the outcome in the mixer.
 * The tests run one frame first, because the manager takes its source and clips in Start, and then
 * compare peak levels, voice counts or how long a sound lasts. Since the sounds share one source,
 * they also share its pitch, and one sound can change another that is still playing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/localisation_audio/SoundManager.h"
#include "tests/game/localisation_audio/L10nAudioFixture.h"

using MyGame::SoundManager;

namespace {

class SoundManagerTest : public l10n_audio_test::L10nAudioTest {
  protected:
    SoundManager* MakeManager() {
        auto* obj = engine::GameObject::Create("SoundManager");
        auto* source = obj->AddComponent<engine::AudioSource>();
        source->setPlayOnAwake(false);
        return obj->AddComponent<SoundManager>();
    }
    // Mixes `seconds` of output straight from the mixer and returns its peak level.
    float RenderPeak(float seconds) {
        // Rounds up so that the requested time is fully covered.
        const int frames = int(std::ceil(seconds * float(audio->mixer().sampleRate())));
        // Two samples per frame, left and right. Rendering also moves the voices forward, so a
        // second call continues where the first stopped.
        buffer.assign(std::size_t(frames) * 2, 0.0f);
        audio->mixer().Render(buffer.data(), frames);
        float peak = 0;
        for (float s : buffer) peak = std::max(peak, std::fabs(s));
        return peak;
    }
    int FramesOf(float seconds) const { return int(std::ceil(seconds * float(audio->mixer().sampleRate()))); }

    std::vector<float> buffer;
};

TEST_F(SoundManagerTest, RicochetPlaysAtFourTenthsOfTheSourceVolume) {
    SoundManager* sounds = MakeManager();
    Frame();  // Start: the source and the clips are taken
    auto clip = audio->FindClip("ricochet");
    ASSERT_TRUE(clip);

    // The same clip is played twice, once through the manager and once directly at full volume.
    // The ratio of the peaks cancels out the clip's own level, so the test does not depend on how
    // loud the ricochet was synthesised.
    sounds->PlayRicochet();
    const float viaManager = RenderPeak(clip->length() + 0.05f);
    // Clears any voice left from the first measurement, so that it cannot add to the second peak.
    audio->mixer().StopAll();
    sounds->audioComponent()->PlayOneShot(clip, 1.0f);
    const float full = RenderPeak(clip->length() + 0.05f);

    // Guards the division below against a silent reference.
    ASSERT_GT(full, 0.05f);
    EXPECT_NEAR(viaManager / full, 0.4f, 0.01f);
}

TEST_F(SoundManagerTest, ScreamSoundsHigherAndTheNextSoundReturnsItToNormalPitch) {
    SoundManager* sounds = MakeManager();
    // Reduced to a single clip so that the length measured below belongs to the scream that is
    // played.
    sounds->stickmanScreamSounds = {"scream_1"};
    Frame();
    engine::AudioSource* source = sounds->audioComponent();
    const float length = audio->FindClip("scream_1")->length();
    // The 256 extra frames allow for block rounding. Playing at 1.2 saves a sixth of the length,
    // so the clip needs more than about 1536 frames for the margin to stay below that saving, and
    // the assertion checks this.
    const int pitchedFrames = FramesOf(length / 1.2f) + 256;
    ASSERT_LT(pitchedFrames, FramesOf(length)) << "the margin must not hide the difference";

    sounds->PlayScream();
    EXPECT_FLOAT_EQ(source->pitch(), 1.2f);
    audio->mixer().Advance(pitchedFrames);
    EXPECT_FALSE(source->isPlaying()) << "at pitch 1.2 the scream ends after length / 1.2";

    // The same number of frames ended a lone scream above. Here the click resets the pitch while
    // the scream sounds, so the scream needs its full length and is still going.
    sounds->PlayScream();
    sounds->PlayClick();  // shorter than the scream, and sets the shared pitch back to 1
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
    audio->mixer().Advance(pitchedFrames);
    EXPECT_TRUE(source->isPlaying()) << "the scream still sounding was slowed back to normal pitch";
}

TEST_F(SoundManagerTest, EveryOperationPlaysItsClipOverWhatIsSounding) {
    SoundManager* sounds = MakeManager();
    Frame();
    void (SoundManager::*ops[])() = {&SoundManager::PlayClick,        &SoundManager::PlayStar,
                                     &SoundManager::PlayCrateDestroy, &SoundManager::PlayExplosion,
                                     &SoundManager::PlayScream,       &SoundManager::PlayShot,
                                     &SoundManager::PlayRicochet,     &SoundManager::PlayNoAmmo};
    // The mixer is not advanced between the calls, so no voice can finish and the count must rise
    // by exactly one each time, up to eight.
    int expected = 0;
    for (auto op : ops) {
        (sounds->*op)();
        EXPECT_EQ(audio->mixer().ActiveVoiceCount(), ++expected);
    }
    EXPECT_TRUE(logs.empty()) << "every default clip name is one the sound bank makes";
}

// Calls made before Start are dropped, not queued. Afterwards an empty scream list and an unknown
// clip name both stay silent, and the pitch is still 1 although a scream was asked for.
TEST_F(SoundManagerTest, NothingPlaysBeforeTheFirstFrameOrWithoutClips) {
    SoundManager* sounds = MakeManager();
    sounds->PlayClick();
    sounds->PlayScream();
    EXPECT_EQ(audio->mixer().ActiveVoiceCount(), 0) << "no source before the first frame";

    // Both fields are changed before the frame, because Start is where the names are turned into
    // clips.
    sounds->stickmanScreamSounds.clear();
    sounds->shotSound = "no_such_clip";
    Frame();
    sounds->PlayScream();
    sounds->PlayShot();
    EXPECT_EQ(audio->mixer().ActiveVoiceCount(), 0);
    EXPECT_FLOAT_EQ(sounds->audioComponent()->pitch(), 1.0f);
    EXPECT_TRUE(Logged("field 'shotSound' names unknown clip 'no_such_clip'"));
}

}  // namespace
