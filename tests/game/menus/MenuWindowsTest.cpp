// Every menu window drawn in a hidden window, in English and in Russian: each text's drawn
// extent (measured with the real font) lies inside its rectangle, and the pictures of each
// window are saved under the build directory for people to look at.
#include <cstdlib>
#include <string>

#include "MenuFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipCache.h"
#include "engine/platform/BuildStamp.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "game/hud/SettingsPanel.h"
#include "game/localisation_audio/LocalizationManager.h"
#include "game/localisation_audio/MusicManager.h"
#include "game/localisation_audio/SoundBank.h"
#include "game/menus/MenuFocus.h"
#include "support/TextFit.h"

using namespace menu_test;

namespace {

class MenuWindows : public MenuTest {
  protected:
    void SetUp() override {
        withWindow = true;
        MenuTest::SetUp();
    }

    // Every shown text that does not fit its rectangle, as "name: text".
    std::vector<std::string> Overflowing() {
        auto* ui = app->engine().GetSystem<engine::UISystem>();
        engine::RenderBackend* backend = ui ? ui->backend() : nullptr;
        if (!backend) return {"no backend"};
        return fit.Overflowing(*backend);
    }
    void Shoot(const std::string& name) {
        const char* dirEnv = std::getenv("SR_BUILD_DIR");
        std::string path = std::string(dirEnv && *dirEnv ? dirEnv : ".") + "/menu_" + name + ".png";
        auto* render = app->engine().GetSystem<engine::RenderSystem>();
        render->RequestScreenshot(path);
        Frame();
        EXPECT_TRUE(render->lastScreenshotSucceeded()) << path;
    }
    void Check(const std::string& name) {
        Settle();
        for (const std::string& b : Overflowing()) ADD_FAILURE() << name << ": " << b;
        if (auto* backend = app->engine().GetSystem<engine::UISystem>()->backend())
            for (const std::string& b : fit.ShrunkButtonLabels(*backend, 0.8f))
                ADD_FAILURE() << name << ": " << b;
        Shoot(name);
    }
    sr::test::TextFit fit;

    void WalkAllWindows(const std::string& lang) {
        MyGame::Managers::LocalizationManager::Instance()->ChooseLang(lang.substr(0, 2));
        menu->ToMenuClick();
        Check(lang + "_main");
        Find<MyGame::UI::MenuFocus>("MenuCanvas")->Navigate(MyGame::UI::MenuFocus::Move::Down);
        Check(lang + "_main_focus");
        menu->OnSettingsButtonClick();
        Check(lang + "_settings");
        auto* settings = Find<MyGame::UI::Panels::SettingsPanel>("SettingsCard");
        ASSERT_NE(settings, nullptr);
        settings->OpenControls();
        Check(lang + "_controls");
        settings->CloseControls();
        menu->ToMenuClick();
        menu->OnMainMenuButtonClick(static_cast<int>(Mode::Campaign));
        Check(lang + "_players_campaign");
        menu->selectPlayersPanel->AddSecondPlayer();
        menu->player2WeaponPanel->SelectedWeapon(3);  // locked at a new game: the offer shows
        Check(lang + "_players_campaign_two");
        menu->player2WeaponPanel->SelectedWeapon(0);
        menu->ToMenuClick();
        menu->OnMainMenuButtonClick(static_cast<int>(Mode::OnePlayer));
        Check(lang + "_players_one_player");
        menu->SelectSimpleLevel();
        Check(lang + "_levels_simple");
        menu->ToMenuClick();
        menu->OnMainMenuButtonClick(static_cast<int>(Mode::Campaign));
        menu->SelectCampaignLevel();
        Check(lang + "_levels_campaign");
        menu->ToMenuClick();
        menu->OnMainMenuButtonClick(static_cast<int>(Mode::Online));
        Settle();
        menu->selectPlayersPanel->OnPlayClick();
        Check(lang + "_online_search");
        menu->selectPlayersPanel->CancelSearchOnlineGame();
    }
};

// A window draws before its sounds are made; once they are, the menu music plays and they are
// in the cache of the data folder (never the user's), for this build.
TEST_F(MenuWindows, TheMusicStartsWhenTheClipsAreMadeAndTheyAreCached) {
    auto* audio = app->engine().GetSystem<engine::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    audio->FinishClips();
    Frame();
    for (const std::string& name : MyGame::SoundBank::Names()) {
        engine::AudioClipPtr clip = audio->FindClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->frameCount(), 0u) << name;
    }
    auto* music = MyGame::Managers::MusicManager::Instance();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->audioComponent(), nullptr);
    EXPECT_TRUE(music->audioComponent()->isPlaying());
    std::string why;
    auto cached = engine::ClipCache::Read(dir / "cache" / "clips.bin", engine::BuildStamp(), why);
    ASSERT_TRUE(cached) << why;
    ASSERT_EQ(cached->size(), MyGame::SoundBank::Names().size());
    EXPECT_EQ(cached->back().samples.size(), audio->FindClip(cached->back().name)->samples().size());
}

TEST_F(MenuWindows, EveryTextFitsItsBoxInEnglishAndRussian) {
    WalkAllWindows("EN");
    WalkAllWindows("RU");
    EXPECT_EQ(ActiveScene(), MyGame::GameScenes::MainMenu) << "looking around starts no match";
}

TEST_F(MenuWindows, LargeTextIsLargerAndStillFitsItsBoxes) {
    player->LargeText = true;
    player->ApplySettings();
    WalkAllWindows("EN_large");
    WalkAllWindows("RU_large");
    // Most texts have room to grow; a setting that changed nothing would leave them all as they were.
    EXPECT_GT(fit.grown * 2, fit.measured)
        << fit.grown << " of " << fit.measured << " texts are drawn larger";
    player->LargeText = false;
    player->ApplySettings();
    EXPECT_EQ(engine::UIText::textScale(), 1.0f);
}

}  // namespace
