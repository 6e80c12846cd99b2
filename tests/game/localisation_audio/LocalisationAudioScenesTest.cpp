/*
 * Loads the registered main menu scene twice in one engine and checks the localisation, music,
 * sound and vibration services after each load. The second pass is the real subject: managers
 * surviving from the first load meet the new scene's copies, and one of each sound service must
 * remain.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameScenes.h"
#include "game/localisation_audio/LocalisationAudioScenes.h"
#include "game/localisation_audio/LocalizationManager.h"
#include "game/localisation_audio/MusicManager.h"
#include "game/localisation_audio/SoundManager.h"
#include "game/localisation_audio/VibrationManager.h"
#include "tests/game/localisation_audio/L10nAudioFixture.h"

namespace {

using MyGame::GameScenes;
using MyGame::SoundManager;
using MyGame::Managers::LocalizationManager;
using MyGame::Managers::MusicManager;
using MyGame::Managers::VibrationManager;

class LocalisationAudioScenesTest : public l10n_audio_test::L10nAudioTest {
  protected:
    void SetUp() override {
        L10nAudioTest::SetUp();
        // A static local, so registration runs once per process although SetUp runs for each test.
        // Its result is kept and asserted again every time.
        static const bool registered = MyGame::LocalisationAudioScenes::Register();
        ASSERT_TRUE(registered);
        GameScenes::Install();
    }
};

TEST_F(LocalisationAudioScenesTest, MenuHasTheWordTableMenuMusicAndOneSetOfSoundServicesAcrossReloads) {
    const int menu = engine::SceneManager::BuildIndexOf(GameScenes::MainMenu);
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        eng->LoadSceneNow(menu);
        // The frame gives the loaded objects their first update before the managers are inspected.
        Frame();
        ASSERT_NE(LocalizationManager::Instance(), nullptr);
        EXPECT_EQ(LocalizationManager::Instance()->GetWord("menu_play"), "Play");
        ASSERT_NE(MusicManager::Instance(), nullptr);
        engine::AudioSource* music = MusicManager::Instance()->audioComponent();
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_EQ(music->clip()->name(), "music_menu");
        EXPECT_EQ(engine::FindObjectsOfType<SoundManager>().size(), 1u)
            << "a reloaded menu's copy removes itself";
        EXPECT_EQ(engine::FindObjectsOfType<VibrationManager>().size(), 1u);
        ASSERT_NE(engine::FindObjectOfType<SoundManager>()->audioComponent(), nullptr);
    }
    // The streamed logs.front() is evaluated only when the expectation fails, so it is never
    // called on an empty vector.
    EXPECT_TRUE(logs.empty()) << logs.front();
}

}  // namespace
