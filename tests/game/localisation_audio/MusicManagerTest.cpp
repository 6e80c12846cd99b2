/*
 * Checks that the player's music setting mutes and unmutes the music source and leaves playback
 * alone. The persistent managers are built first because PlayerDataManager carries the setting;
 * SetMusic then reaches the running MusicManager immediately, without a frame in between. The
 * tests compare mute, play state and position on the manager's own AudioSource.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "game/core/GameScenes.h"
#include "game/core/PlayerDataManager.h"
#include "game/localisation_audio/MusicManager.h"
#include "tests/game/localisation_audio/L10nAudioFixture.h"

using MyGame::Managers::MusicManager;
using MyGame::Managers::PlayerDataManager;

namespace {

class MusicManagerTest : public l10n_audio_test::L10nAudioTest {
  protected:
    void SetUp() override {
        L10nAudioTest::SetUp();
        MyGame::GameScenes::BuildPersistentManagers(engine::SceneManager::GetActiveScene());
        players = PlayerDataManager::Instance();
    }
    // The source is added before the batch starts and has play on awake off, so any sound comes
    // from the manager. The batch delays the manager's activation until its clips are set.
    MusicManager* MakeMusic() {
        auto* obj = engine::GameObject::Create("Music");
        obj->AddComponent<engine::AudioSource>()->setPlayOnAwake(false);
        engine::Engine::ActivationBatch batch;
        auto* music = obj->AddComponent<MusicManager>();
        music->clips = {"music_menu", "music_battle"};
        return music;
    }
    PlayerDataManager* players = nullptr;
};

TEST_F(MusicManagerTest, SwitchingMusicOffMutesTheTrackAndOnResumesItWhereItHasGot) {
    MusicManager* music = MakeMusic();
    Frame();
    engine::AudioSource* source = music->audioComponent();
    ASSERT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop());
    const std::string& clip = source->clip()->name();
    EXPECT_TRUE(clip == "music_menu" || clip == "music_battle") << clip;
    EXPECT_FALSE(source->mute());

    // Thirty frames of 1/60 s are half a second. The later check asks for more than 0.3 s of
    // progress while muted, which leaves room for the mixer's step size.
    Frames(30);
    players->SetMusic(false);
    EXPECT_TRUE(source->mute()) << "muted at once";
    const float mutedAt = source->time();
    Frames(30);
    EXPECT_TRUE(source->isPlaying()) << "the muted track keeps running";
    EXPECT_GT(source->time(), mutedAt + 0.3f);

    const float resumedAt = source->time();
    players->SetMusic(true);
    EXPECT_FALSE(source->mute());
    EXPECT_FLOAT_EQ(source->time(), resumedAt) << "not restarted";
    EXPECT_EQ(source->clip()->name(), clip);

    // The frame lets the destruction take effect. A handler left behind would then be called on a
    // dead manager by the next SetMusic.
    engine::Destroy(music->gameObject());
    Frame();
    players->SetMusic(false);  // the destroyed manager's handler has been withdrawn
    EXPECT_EQ(MusicManager::Instance(), nullptr);
}

// The setting is changed before the manager exists, so it has to read the current value when it
// starts and cannot rely on a change notice alone.
TEST_F(MusicManagerTest, SceneStartedWithMusicOffPlaysTheTrackMuted) {
    players->SetMusic(false);
    MusicManager* music = MakeMusic();
    Frame();
    EXPECT_TRUE(music->audioComponent()->mute());
    EXPECT_TRUE(music->audioComponent()->isPlaying());
    players->SetMusic(true);
    EXPECT_FALSE(music->audioComponent()->mute());
}

// Two ways to be incomplete: a manager with no AudioSource beside it, and one with a source but an
// empty clip list. Only the second is checked for a warning.
TEST_F(MusicManagerTest, ManagerWithoutSourceOrClipsDoesNothing) {
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<MusicManager>();
    Frame();
    players->SetMusic(false);
    EXPECT_EQ(bare->audioComponent(), nullptr);

    auto* obj = engine::GameObject::Create("Empty");
    obj->AddComponent<engine::AudioSource>()->setPlayOnAwake(false);
    {
        engine::Engine::ActivationBatch batch;
        obj->AddComponent<MusicManager>()->clips.clear();
    }
    Frame();
    EXPECT_EQ(audio->mixer().ActiveVoiceCount(), 0);
    EXPECT_TRUE(Logged("field 'clips' is empty"));
}

}  // namespace
