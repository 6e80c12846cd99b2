// The game in a real window under a virtual display, played with real key presses (xdotool):
// what a player at a desktop meets in the first match.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "game/GameApp.h"
#include "game/MatchRunner.h"
#include "game/core/GameScenes.h"
#include "game/core/PlayerDataManager.h"
#include "game/core/ServiceLocator.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/Stickman.h"
#include "game/hud/UIManager.h"
#include "game/match/GameLogicManager.h"
#include "game/services/RewardedAdOverlayView.h"
#include "game/services/RewardedAdScreen.h"
#include "tests/support/XvfbServer.h"

namespace {

using MyGame::Managers::GameLogicManager;

bool HaveXdotool() {
    return std::system("command -v xdotool > /dev/null 2>&1") == 0;
}

class WindowGame : public ::testing::Test {
  protected:
    void SetUp() override { Open({}); }
    void Open(const std::string& startScene) {
        std::string why;
        if (!HaveXdotool()) GTEST_SKIP() << "SKIPPED: xdotool is not installed";
        // A display of our own: key presses and clicks on a shared one would reach whatever
        // else runs there (tests run side by side).
        if (!xvfb.started()) unsetenv("DISPLAY");
        if (!xvfb.Ensure(&why)) GTEST_SKIP() << "SKIPPED: " << why;
        std::string pattern = (std::filesystem::temp_directory_path() / "sr-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        MyGame::GameOptions options;
        options.dataDir = dir.string();
        options.seeded = true;
        options.seed = 5;
        options.startScene = startScene;
        app = std::make_unique<MyGame::GameApp>(options);
        std::string error;
        if (!app->Init(error)) GTEST_SKIP() << "SKIPPED: no window: " << error;
    }
    void TearDown() override {
        if (HaveXdotool()) Xdo("keyup d Right");
        app.reset();
        std::filesystem::remove_all(dir);
    }
    // Runs xdotool, then waits until the last event it sends (`last`, an SDL event type) is in
    // the game's queue, so the next frame sees it however loaded the machine is; 0 waits for
    // nothing (a key let go at the end).
    static void Xdo(const std::string& args, Uint32 last = 0) {
        ASSERT_EQ(std::system(("xdotool " + args + " > /dev/null 2>&1").c_str()), 0) << args;
        if (last == 0) return;
        ASSERT_TRUE(Arrived([last] { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, last, last) > 0; }))
            << "xdotool " << args << ": the window never heard of it";
    }
    // Whether `ready` holds within a generous bound, asked again as SDL reads the X server.
    static bool Arrived(const std::function<bool()>& ready) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            SDL_PumpEvents();
            if (ready()) return true;
            std::this_thread::yield();
        }
        return false;
    }
    // The pointer over the window, which gives it the keyboard (no window manager on the display).
    static void PointAtWindow() {
        Xdo("mousemove 640 100");
        ASSERT_TRUE(Arrived([] { return SDL_GetKeyboardFocus() != nullptr; }))
            << "the window has no keyboard";
    }
    // A left click on the middle of a button, through the X server.
    void Click(engine::RectTransform* rt) {
        ASSERT_NE(rt, nullptr);
        const engine::Vector2 at = rt->screenRect().center();
        Xdo("mousemove " + std::to_string(static_cast<int>(at.x)) + " " +
                std::to_string(static_cast<int>(at.y)) + " click 1",
            SDL_MOUSEBUTTONUP);
        Frames(3);  // down, up: a click
    }
    static engine::RectTransform* Named(const std::string& name) {
        for (const auto& o : engine::SceneManager::GetActiveScene().objects())
            if (o->name() == name && o->activeInHierarchy()) return o->GetComponent<engine::RectTransform>();
        return nullptr;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(app->Frame(1.0f / 60.0f));
    }
    // Player 1's sideways travel while `key` is held for a second.
    float TravelWhileHolding(const char* key) {
        Stickman* p1 = Player1();
        const float before = p1->transform()->position().x;
        Xdo(std::string("keydown ") + key, SDL_KEYDOWN);
        Frames(60);
        Xdo(std::string("keyup ") + key, SDL_KEYUP);
        Frames(20);
        return p1->transform()->position().x - before;
    }
    static MyGame::Stickman* Player1() {
        auto* logic = ServiceLocator::GetService<GameLogicManager>(false);
        return logic ? logic->Player1Stickman.get() : nullptr;
    }
    using Stickman = MyGame::Stickman;

    sr::test::XvfbServer xvfb;
    std::filesystem::path dir;
    std::unique_ptr<MyGame::GameApp> app;
};

class WindowControls : public WindowGame, public ::testing::WithParamInterface<bool> {};

TEST_P(WindowControls, WasdSteersPlayerOneInAOnePlayerMatch) {
    const bool joystickOnRight = GetParam();
    MyGame::Managers::PlayerDataManager::Instance()->JoystickOnRight = joystickOnRight;
    MyGame::MatchRequest rq;
    rq.mode = "OnePlayer";
    std::string error;
    ASSERT_TRUE(MyGame::MatchRunner::StartMatch(*app, rq, error)) << error;
    Frames(2);
    ASSERT_NE(Player1(), nullptr);
    // The opponent stands still so that only the keys move player 1.
    for (auto* ai : engine::FindObjectsOfType<MyGame::EnemyController>()) ai->setEnabled(false);
    PointAtWindow();
    Frames(4 * 60 + 30);  // the count-down holds everybody

    EXPECT_GT(TravelWhileHolding("d"), 1.0f)
        << "D walks player 1 right, joystick on the " << (joystickOnRight ? "right" : "left");
    EXPECT_LT(std::abs(TravelWhileHolding("Right")), 0.5f)
        << "the arrows belong to player 2, who is not in this match";
}

INSTANTIATE_TEST_SUITE_P(Match, WindowControls, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "JoystickOnRight" : "JoystickOnLeft"; });

// Two people at a touch screen: the join prompt takes a finger on each half, then each finger
// steers the fighter of the joystick it touched. Pictures of both moments for people to look at.
TEST_F(WindowGame, TwoFingersJoinAndSteerTwoFighters) {
    MyGame::MatchRequest rq;
    rq.mode = "TwoPlayers";
    std::string error;
    ASSERT_TRUE(MyGame::MatchRunner::StartMatch(*app, rq, error)) << error;
    PointAtWindow();
    Frames(3);
    auto* ui = ServiceLocator::GetService<MyGame::Managers::UIManager>(false);
    ASSERT_TRUE(ui && ui->DevicePrompt && ui->DevicePrompt->shown()) << "two players join first";
    const char* dirEnv = std::getenv("SR_BUILD_DIR");
    const std::string out = std::string(dirEnv && *dirEnv ? dirEnv : ".") + "/";
    auto* render = app->engine().GetSystem<engine::RenderSystem>();
    render->RequestScreenshot(out + "window_join_prompt.png");
    Frames(1);
    EXPECT_TRUE(render->lastScreenshotSucceeded());

    auto finger = [](Uint32 type, SDL_FingerID id, engine::Vector2 at) {
        SDL_Event e;
        SDL_zero(e);
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / engine::Screen::width();
        e.tfinger.y = at.y / engine::Screen::height();
        SDL_PushEvent(&e);
    };
    auto centre = [&](int i) {
        return ui->joys[static_cast<size_t>(i)]->GetComponent<engine::RectTransform>()->screenRect().center();
    };
    // One tap on each half joins the two players to the joysticks there.
    for (int i = 0; i < 2; ++i) {
        finger(SDL_FINGERDOWN, 1, centre(i));
        Frames(2);
        finger(SDL_FINGERUP, 1, centre(i));
        Frames(2);
    }
    EXPECT_FALSE(ui->DevicePrompt->shown());
    Frames(4 * 60);  // the count-down
    const engine::Vector2 left = centre(0), right = centre(1);
    finger(SDL_FINGERDOWN, 1, left);
    finger(SDL_FINGERDOWN, 2, right);
    Frames(2);
    finger(SDL_FINGERMOTION, 1, left + engine::Vector2{120, 0});
    finger(SDL_FINGERMOTION, 2, right + engine::Vector2{-120, -60});
    Frames(30);
    auto* logic = ServiceLocator::GetService<GameLogicManager>(false);
    EXPECT_GT(logic->Player1Stickman->hAxis, 0.5f);
    EXPECT_LT(logic->Player2Stickman->hAxis, -0.5f);
    render->RequestScreenshot(out + "window_two_touches.png");
    Frames(1);
    EXPECT_TRUE(render->lastScreenshotSucceeded());
    finger(SDL_FINGERUP, 1, left);
    finger(SDL_FINGERUP, 2, right);
    Frames(2);
    EXPECT_EQ(logic->Player1Stickman->hAxis, 0);
    EXPECT_EQ(logic->Player2Stickman->hAxis, 0);
}

// A campaign level started on its own (--scene): the booster question's Watch button shows the
// advert at the first click, and only an advert watched to its end gives the booster.
TEST_F(WindowGame, TheBoosterAdvertTakesOneClickAndPaysOnlyWhenWatched) {
    app.reset();
    Open(MyGame::GameScenes::CampaignLevel);
    ASSERT_TRUE(app->LoadStartScene());
    Frames(2);
    auto* logic = ServiceLocator::GetService<GameLogicManager>(false);
    ASSERT_NE(logic, nullptr);
    int used = 0;
    logic->BoosterUsed.Subscribe([&](int) { ++used; });
    Frames(4 * 60 + 30);
    auto advert = [] { return engine::FindObjectOfType<MyGame::RewardedAdScreen>(); };
    auto close = [&] {
        auto* view = dynamic_cast<MyGame::RewardedAdOverlayView*>(advert()->View());
        ASSERT_NE(view, nullptr) << "a window shows the advert on screen";
        Click(view->CloseButton()->gameObject()->GetComponent<engine::RectTransform>());
    };

    Click(Named("ShieldBooster"));
    Frames(20);
    Click(Named("WatchButton"));
    ASSERT_NE(advert(), nullptr) << "one click";
    Frames(90);  // a second and a half of five
    close();
    Frames(20);
    EXPECT_EQ(used, 0) << "closed early";
    EXPECT_EQ(advert(), nullptr);

    Click(Named("WatchButton"));
    ASSERT_NE(advert(), nullptr);
    Frames(5 * 60 + 10);
    ASSERT_TRUE(advert()->WatchedToEnd());
    close();
    EXPECT_EQ(used, 1) << "watched to the end";
}

// The end of a campaign level in Russian, drawn with the real font: the result line and the
// three buttons read Russian and every text stays inside its box.
TEST_F(WindowGame, TheResultPanelInRussianFitsItsBoxes) {
    engine::SystemLanguage::SetOverride("RU");
    MyGame::MatchRequest rq;
    rq.mode = "Campaign";
    std::string error;
    const bool started = MyGame::MatchRunner::StartMatch(*app, rq, error);
    engine::SystemLanguage::SetOverride(std::nullopt);
    ASSERT_TRUE(started) << error;
    Frames(2);
    auto* logic = ServiceLocator::GetService<GameLogicManager>(false);
    ASSERT_TRUE(logic && logic->finish && logic->Player1Stickman);
    Frames(4 * 60 + 30);
    const engine::Vector3 p = logic->Player1Stickman->transform()->position();
    logic->Player1Stickman->transform()->setPosition({logic->finish->position().x, p.y, p.z});
    Frames(60);
    auto* ui = ServiceLocator::GetService<MyGame::Managers::UIManager>(false);
    ASSERT_TRUE(ui->ResultPanel->gameObject()->activeInHierarchy());
    if (const char* shot = std::getenv("SR_SHOT")) {  // to look at it: SR_SHOT=file.png
        app->engine().GetSystem<engine::RenderSystem>()->RequestScreenshot(shot);
        Frames(1);
    }

    std::vector<engine::UIText*> texts;
    ui->ResultPanel->gameObject()->GetComponentsInChildren(texts, false);
    std::vector<std::string> lines;
    engine::RenderBackend* backend = app->engine().GetSystem<engine::UISystem>()->backend();
    for (engine::UIText* t : texts) {
        if (t->text.empty()) continue;
        lines.push_back(t->text);
        auto* rt = t->GetComponent<engine::RectTransform>();
        const engine::Rect box = rt->screenRect();
        const float ppu = box.width / rt->rect().width;
        const float width = box.width - 2 * t->fitPadding * ppu;
        const float px = t->shrinkToFit ? engine::UIText::FitPixelSize(*backend, t->text, t->fontSize * ppu,
                                                                       t->bold, width, box.height)
                                        : t->fontSize * ppu;
        const engine::Vector2 drawn = backend->MeasureText(t->text, px, t->bold);
        EXPECT_LE(drawn.x, width + 0.5f) << t->text;
        EXPECT_LE(drawn.y, box.height + 0.5f) << t->text;
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"ОТЛИЧНО!", "Меню", "Заново", "Дальше", "Смотреть повтор"}));
}

}  // namespace
