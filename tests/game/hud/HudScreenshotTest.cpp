// Draws the match interface through the SDL backend (under a private X server when there is no
// display) in its main states and saves each picture; checks that the interface is drawn.
#include <cstdlib>
#include <memory>
#include <string>

#include "HudFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/UIText.h"
#include "game/hud/DevicePrompt.h"
#include "game/hud/GameResultPanel.h"
#include "game/hud/KillsCounterPanel.h"
#include "game/hud/ProgressBar.h"
#include "game/localisation_audio/LocalisationAudioScenes.h"
#include "game/localisation_audio/LocalizationManager.h"
#include "support/TextFit.h"
#include "support/XvfbServer.h"

using namespace hud_test;
using MyGame::GameScenes;

namespace {

class HudScreenshot : public HudTest {
  protected:
    void SetUp() override {
        std::string reason;
        if (!xvfb.Ensure(&reason)) GTEST_SKIP() << reason;
        engine::SdlWindowOptions options;
        options.hidden = true;
        auto created = engine::SdlRenderBackend::Create(options);
        if (!created.backend) GTEST_SKIP() << created.error;
        window = std::move(created.backend);
        HudTest::SetUp();
        render = eng->AddSystem(std::make_unique<engine::RenderSystem>(*window));
    }
    void TearDown() override {
        if (!window) return;
        HudTest::TearDown();
        window.reset();
    }
    // A match scene over a plain sky, the way the match scene's camera clears it.
    void EnterWithSky(Mode mode, const char* scene) {
        Enter(mode, scene);
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->backgroundColor = engine::Color(0.55f, 0.74f, 0.88f, 1);
    }
    // Saves the frame as <build dir>/<name>.png and returns how many pixels are close to `c`.
    int Shoot(const std::string& name, engine::Color c) {
        const char* dir = std::getenv("SR_BUILD_DIR");
        std::string path = std::string(dir && *dir ? dir : ".") + "/" + name + ".png";
        render->RequestScreenshot(path);
        Frame();
        EXPECT_TRUE(render->lastScreenshotSucceeded()) << path;
        engine::Image image;
        EXPECT_TRUE(window->ReadPixels(image));
        int n = 0;
        auto near = [](uint8_t v, float f) { return std::abs(v - f * 255.0f) < 14; };
        for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
            n += near(image.pixels[i], c.r) && near(image.pixels[i + 1], c.g) &&
                 near(image.pixels[i + 2], c.b);
        return n;
    }

    sr::test::XvfbServer xvfb;
    std::unique_ptr<engine::SdlRenderBackend> window;
    engine::RenderSystem* render = nullptr;
};

constexpr engine::Color Gold{1.0f, 0.80f, 0.22f, 1};

TEST_F(HudScreenshot, CountDownJoysticksAndTopBar) {
    player->FightsPlayed = 0;
    EnterWithSky(Mode::OnePlayer, GameScenes::SimpleLevel);
    Frames(10);
    EXPECT_GT(Shoot("hud_countdown", Gold), 2000) << "the big gold number";
}

TEST_F(HudScreenshot, CampaignProgressAndBoosters) {
    player->FightsPlayed = 0;
    EnterWithSky(Mode::Campaign, GameScenes::CampaignLevel);
    Frame();
    // What the match logic switches on in a campaign, and a value it writes.
    ui->LevelProgressPanel->SetOn(true);
    ui->BoostersPanel->SetOn(true);
    Named<MyGame::UI::Elements::ProgressBar>("LevelProgressBar")->CurrentValue(0.62f);
    Frames(4 * 60 + 20);
    EXPECT_GT(Shoot("hud_campaign", engine::Color(0.95f, 0.28f, 0.36f, 1)), 300) << "the heart";
}

// The bar full: "100%", as drawn with the real font, keeps clear of the finish flag before it
// and inside the bar's plate.
TEST_F(HudScreenshot, TheFullPercentageKeepsClearOfTheFlag) {
    player->FightsPlayed = 0;
    EnterWithSky(Mode::Campaign, GameScenes::CampaignLevel);
    Frame();
    ui->LevelProgressPanel->SetOn(true);
    Named<MyGame::UI::Elements::ProgressBar>("LevelProgressBar")->CurrentValue(1.0f);
    Frames(4 * 60 + 20);
    auto* label = Named<engine::RectTransform>("Percent")->GetComponentInChildren<engine::UIText>();
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->text, "100%");
    auto* rt = label->GetComponent<engine::RectTransform>();
    const engine::Rect box = rt->screenRect();
    const float ppu = box.width / rt->rect().width;
    const float width = box.width - 2 * label->fitPadding * ppu;
    const float px = label->shrinkToFit
                         ? engine::UIText::FitPixelSize(*window, label->text, label->fontSize * ppu,
                                                        label->bold, width, box.height)
                         : label->fontSize * ppu;
    const engine::Vector2 drawn = window->MeasureText(label->text, px, label->bold);
    EXPECT_GE(px, label->fontSize * ppu * 0.95f) << "drawn at its size, not squeezed";
    ASSERT_EQ(label->alignment, engine::TextAnchor::MiddleCenter);
    const float textLeft = box.center().x - drawn.x / 2, textRight = box.center().x + drawn.x / 2;
    const engine::Rect flag = Named<engine::RectTransform>("Flag")->screenRect();
    const engine::Rect plate = Named<engine::RectTransform>("LevelProgressPanel")->screenRect();
    EXPECT_GE(textLeft - flag.max().x, 6.0f) << "a gap between the flag and the figure";
    EXPECT_LE(textRight, plate.max().x - 12.0f) << "the figure stays on its plate";
    Shoot("hud_progress_full", Gold);
}

TEST_F(HudScreenshot, ResultPanel) {
    player->FightsPlayed = 0;
    EnterWithSky(Mode::Campaign, GameScenes::CampaignLevel);
    Frames(2);
    level->CompleteLevel(3);
    ui->ResultPanel->Show("GOOD JOB!");
    Frames(30);
    EXPECT_GT(Shoot("hud_result", Gold), 3000) << "three lit stars";
}

TEST_F(HudScreenshot, PauseMenuConfirmationAndRatePrompt) {
    player->FightsPlayed = 0;
    EnterWithSky(Mode::Campaign, GameScenes::CampaignLevel);
    Frames(2);
    ASSERT_TRUE(Tap("PauseButton"));
    Frames(30);
    EXPECT_GT(Shoot("hud_pause", engine::Color(0.22f, 0.78f, 0.45f, 1)), 3000) << "the resume button";
    ASSERT_TRUE(Tap("ResumeButton"));
    Frames(30);

    ui->BoostersPanel->SetOn(true);
    Frames(30);
    ASSERT_TRUE(Tap("HealthBooster"));
    Frames(30);
    EXPECT_GT(Shoot("hud_confirm", engine::Color(0.22f, 0.78f, 0.45f, 1)), 3000) << "the watch button";
    ASSERT_TRUE(Tap("NoButton"));
    Frames(30);

    ui->RateGamePanel->Show();
    Frames(30);
    ASSERT_TRUE(Tap("StarButton"));
    Frames(2);
    EXPECT_GT(Shoot("hud_rate", Gold), 500) << "the first star lit";
    ui->RateGamePanel->Hide();
    Frames(30);
}

// Large text in both languages over every state of the match interface: the top bar, the
// count-down, the pause menu, the booster question, the rate prompt, the join prompt and the
// result card with each of its lines; every text, drawn larger, stays inside its box.
TEST_F(HudScreenshot, LargeTextFitsEveryCardInEnglishAndRussian) {
    player->LargeText = true;
    player->ApplySettings();
    sr::test::TextFit fit;
    auto check = [&](const std::string& what) {
        Settle();
        for (const std::string& bad : fit.Overflowing(*window)) ADD_FAILURE() << what << ": " << bad;
        for (const std::string& bad : fit.ShrunkButtonLabels(*window, 0.8f))
            ADD_FAILURE() << what << ": " << bad;
    };
    using Prompt = MyGame::UI::Panels::DevicePrompt;
    for (const char* lang : {"EN", "RU"}) {
        SCOPED_TRACE(lang);
        player->FightsPlayed = 0;
        // The word table the game's scenes bring (this fixture builds only the interface); the
        // language is chosen in one scene and the next is built in it, as after the settings.
        for (int scene = 0; scene < 2; ++scene) {
            EnterWithSky(Mode::Campaign, GameScenes::CampaignLevel);
            MyGame::LocalisationAudioScenes::BuildWordTable(engine::SceneManager::GetActiveScene());
            Frame();
            auto* words = MyGame::Managers::LocalizationManager::Instance();
            ASSERT_NE(words, nullptr);
            words->ChooseLang(lang);
        }
        Frames(10);
        check("count-down");
        // Survival's kills where the campaign's progress goes, then the progress.
        auto* kills = ui->KillsCounterPanel->GetComponent<engine::UIWindow>();
        kills->SetOn(true);
        ui->KillsCounterPanel->SetCounterValue(999);
        check("kills");
        kills->SetOn(false);
        ui->LevelProgressPanel->SetOn(true);
        ui->BoostersPanel->SetOn(true);
        Named<MyGame::UI::Elements::ProgressBar>("LevelProgressBar")->CurrentValue(1.0f);
        Frames(3 * 60 + 20);
        check("the count-down's last word");
        Frames(60);
        check("top bar");
        Shoot(std::string("hud_large_top_") + lang, Gold);
        ASSERT_TRUE(Tap("PauseButton"));
        check("pause");
        Shoot(std::string("hud_large_pause_") + lang, Gold);
        ASSERT_TRUE(Tap("ResumeButton"));
        ASSERT_TRUE(Tap("HealthBooster"));
        check("booster question");
        ASSERT_TRUE(Tap("NoButton"));
        ui->RateGamePanel->Show();
        check("rate prompt");
        ui->RateGamePanel->Hide();
        ui->DevicePrompt->Show("join_gamepad_lost", "A gamepad was disconnected", true);
        for (int p = 0; p < 2; ++p)
            ui->DevicePrompt->SetRow(p,
                                     Prompt::Word("device_keys_right", "keys on the right") + ", " +
                                         Prompt::Word("device_gamepad", "gamepad") + " 2",
                                     false);
        check("join prompt");
        Shoot(std::string("hud_large_join_") + lang, Gold);
        ui->DevicePrompt->Hide();
        level->CompleteLevel(3);
        for (const char* key : {"match_good_job", "match_you_lose", "match_you_win", "match_player_1_wins",
                                "match_player_2_wins"}) {
            ui->ResultPanel->ShowWord(key, key);
            check(key);
        }
        Shoot(std::string("hud_large_result_") + lang, Gold);
    }
    EXPECT_GT(fit.grown * 2, fit.measured)
        << fit.grown << " of " << fit.measured << " texts are drawn larger";
    MyGame::Managers::LocalizationManager::Instance()->ChooseLang("EN");  // the choice is stored
    player->LargeText = false;
    player->ApplySettings();
}

}  // namespace
