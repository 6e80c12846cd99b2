// The game in a real window under a virtual display, played with real key presses (xdotool):
// what a player at a desktop meets in the first match.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "game/GameApp.h"
#include "game/MatchRunner.h"
#include "game/core/PlayerDataManager.h"
#include "game/core/ServiceLocator.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/Stickman.h"
#include "game/match/GameLogicManager.h"
#include "tests/support/XvfbServer.h"

namespace {

using MyGame::Managers::GameLogicManager;

bool HaveXdotool() {
    return std::system("command -v xdotool > /dev/null 2>&1") == 0;
}

class WindowControls : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        std::string why;
        if (!HaveXdotool()) GTEST_SKIP() << "SKIPPED: xdotool is not installed";
        if (!xvfb.Ensure(&why)) GTEST_SKIP() << "SKIPPED: " << why;
        std::string pattern = (std::filesystem::temp_directory_path() / "sr-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        MyGame::GameOptions options;
        options.dataDir = dir.string();
        options.seeded = true;
        options.seed = 5;
        app = std::make_unique<MyGame::GameApp>(options);
        std::string error;
        if (!app->Init(error)) GTEST_SKIP() << "SKIPPED: no window: " << error;
    }
    void TearDown() override {
        if (HaveXdotool()) Xdo("keyup d Right");
        app.reset();
        std::filesystem::remove_all(dir);
    }
    static void Xdo(const std::string& args) {
        ASSERT_EQ(std::system(("xdotool " + args + " > /dev/null 2>&1").c_str()), 0) << args;
        // The server hands the event to the window's queue at once; a moment for it to land.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(app->Frame(1.0f / 60.0f));
    }
    // Player 1's sideways travel while `key` is held for a second.
    float TravelWhileHolding(const char* key) {
        Stickman* p1 = Player1();
        const float before = p1->transform()->position().x;
        Xdo(std::string("keydown ") + key);
        Frames(60);
        Xdo(std::string("keyup ") + key);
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
    // The pointer over the window gives it the keyboard (no window manager on the display).
    Xdo("mousemove 640 100");
    Frames(4 * 60 + 30);  // the count-down holds everybody

    EXPECT_GT(TravelWhileHolding("d"), 1.0f)
        << "D walks player 1 right, joystick on the " << (joystickOnRight ? "right" : "left");
    EXPECT_LT(std::abs(TravelWhileHolding("Right")), 0.5f)
        << "the arrows belong to player 2, who is not in this match";
}

INSTANTIATE_TEST_SUITE_P(Match, WindowControls, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "JoystickOnRight" : "JoystickOnLeft"; });

}  // namespace
