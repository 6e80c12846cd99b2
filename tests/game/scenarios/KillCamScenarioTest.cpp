// The kill-cam in a real window: a bot match decided by a death shows the seconds before it
// again, framed close, with the result panel waiting; a key press skips it and the panel comes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/UIWindow.h"
#include "game/GameApp.h"
#include "game/MatchRunner.h"
#include "game/core/ServiceLocator.h"
#include "game/hud/GameResultPanel.h"
#include "game/hud/UIManager.h"
#include "game/match/GameLogicManager.h"
#include "game/match/KillCam.h"
#include "tests/support/XvfbServer.h"

namespace {

namespace fs = std::filesystem;

class KillCamScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!xvfb.Ensure(&why)) GTEST_SKIP() << "SKIPPED: " << why;
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        std::string pattern = (fs::temp_directory_path() / "sr-killcam-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        MyGame::GameOptions options;
        options.hiddenWindow = true;
        options.dataDir = dir.string();
        options.seeded = true;
        options.seed = 5;
        app = std::make_unique<MyGame::GameApp>(options);
        std::string error;
        ASSERT_TRUE(app->Init(error)) << error;
        // Two bots of level 5 fight for a few seconds; then the player's fighter falls.
        rq.mode = "OnePlayer";
        rq.bots = true;
        rq.aiLevel = 5;
        ASSERT_TRUE(MyGame::MatchRunner::StartMatch(*app, rq, error)) << error;
    }
    void TearDown() override {
        if (app) app->Quit();
        app.reset();
        engine::Log::SetSink({});
        if (!dir.empty()) fs::remove_all(dir);
    }
    void Frame() {
        ASSERT_TRUE(app->Frame(1.0f / 60.0f));
        MyGame::MatchRunner::DriveBots(rq);
    }
    bool ResultShown() const {
        auto* ui = ServiceLocator::GetService<MyGame::Managers::UIManager>(false);
        return ui && ui->ResultPanel && ui->ResultPanel->GetComponent<engine::UIWindow>()->IsOn();
    }
    // A fight of a few seconds, a fatal blow to the player's fighter, then frames until the
    // kill-cam plays; false after `limit`.
    bool UntilShowing(int limit) {
        for (int i = 0; i < 4 * 60; ++i) Frame();
        auto* logic = ServiceLocator::GetService<MyGame::Managers::GameLogicManager>(false);
        if (!logic || !logic->Player1Stickman || !logic->Player1Stickman->IsAlive()) return false;
        logic->Player1Stickman->Hit(100000);
        for (int i = 0; i < limit; ++i) {
            Frame();
            if (MyGame::KillCam::Current()->playing() && engine::Camera::main()->hasDrawnView()) return true;
        }
        return false;
    }
    fs::path Screenshot(const char* name) {
        const fs::path png = dir / name;
        auto* render = engine::RenderSystem::Current();
        render->RequestScreenshot(png.string());
        Frame();
        EXPECT_TRUE(render->lastScreenshotSucceeded());
        return png;
    }
    sr::test::XvfbServer xvfb;
    fs::path dir;
    std::unique_ptr<MyGame::GameApp> app;
    MyGame::MatchRequest rq;
};

TEST_F(KillCamScenario, TheFatalBlowIsShownAgainBeforeTheResultAndAKeySkipsIt) {
    MyGame::KillCam* cam = MyGame::KillCam::Current();
    ASSERT_NE(cam, nullptr);
    ASSERT_TRUE(UntilShowing(60 * 2)) << "no kill-cam came after the deciding death";
    EXPECT_FALSE(ResultShown()) << "the result panel waits for the kill-cam";
    engine::Camera* camera = engine::Camera::main();
    EXPECT_LT(camera->DrawnProjection().orthographicSize, camera->orthographicSize)
        << "framed closer than the match's own view";

    // It runs from three seconds before the death up to the blow, slowly.
    const float first = cam->shownBeforeDeath();
    EXPECT_GT(first, 2.5f);
    const fs::path before = Screenshot("killcam-before.png");
    for (int i = 0; i < 60 * 8 && cam->shownBeforeDeath() > 0.1f; ++i) Frame();
    EXPECT_LE(cam->shownBeforeDeath(), 0.1f) << "the moment of the death is reached";
    EXPECT_TRUE(cam->playing());
    const fs::path blow = Screenshot("killcam-blow.png");
    EXPECT_GT(fs::file_size(before), 10000u);
    EXPECT_GT(fs::file_size(blow), 10000u);
    if (const char* keep = std::getenv("SR_KEEP_SCREENSHOTS")) {
        fs::copy_file(before, fs::path(keep) / "killcam-before.png", fs::copy_options::overwrite_existing);
        fs::copy_file(blow, fs::path(keep) / "killcam-blow.png", fs::copy_options::overwrite_existing);
    }

    auto* input = app->engine().GetSystem<engine::InputSystem>();
    input->PushKey(engine::Key::Space, true);
    Frame();
    input->PushKey(engine::Key::Space, false);
    Frame();
    EXPECT_FALSE(cam->playing()) << "a key press skips it";
    EXPECT_FALSE(camera->hasDrawnView());
    EXPECT_TRUE(ResultShown());
    // Once: the rest of the match is not shown again.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_FALSE(cam->playing());
}

}  // namespace
