// Starting the game straight in a scene of the build, as --scene does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "game/GameApp.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameScenes.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/KeyboardFighterControl.h"
#include "game/fighter/Stickman.h"
#include "game/level_objects/Finish.h"

namespace {

using Mode = MyGame::Managers::GameDataManager::GameModeType;

// Each test gets its own temporary data directory and a headless, seeded app. Start builds the
// app, loads the named scene and ticks it, and the test then looks into the live scene through the
// global lookups.
class StartScene : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sr-start-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so pattern holds a usable path only
        // after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The app goes first, so it never outlives the directory it was given as dataDir.
        app.reset();
        std::filesystem::remove_all(dir);
    }
    void Start(const char* scene) {
        MyGame::GameOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        options.seeded = true;
        options.startScene = scene;
        app = std::make_unique<MyGame::GameApp>(options);
        std::string error;
        ASSERT_TRUE(app->Init(error)) << error;
        ASSERT_TRUE(app->LoadStartScene());
        // Two ticks of a 60th of a second, so the checks see a scene that is already running.
        app->engine().RunFrames(2, 1.0f / 60.0f);
    }
    std::filesystem::path dir;
    std::unique_ptr<MyGame::GameApp> app;
};

TEST_F(StartScene, EachMatchSceneStartsTheModeItIsBuiltFor) {
    Start(MyGame::GameScenes::SimpleLevel);
    EXPECT_EQ(MyGame::Managers::GameDataManager::Instance()->GameMode(), Mode::OnePlayer);
    EXPECT_GT(engine::FindObjectsOfType<MyGame::EnemyController>().size(), 0u) << "a fight against the AI";
    EXPECT_EQ(engine::FindObjectOfType<MyGame::Finish>(), nullptr) << "no finish line: not a campaign level";
    // Assigning over app in Start would build the second game while the first was still alive;
    // resetting here keeps one at a time.
    app.reset();

    Start(MyGame::GameScenes::CampaignLevel);
    EXPECT_EQ(MyGame::Managers::GameDataManager::Instance()->GameMode(), Mode::Campaign);
    EXPECT_NE(engine::FindObjectOfType<MyGame::Finish>(), nullptr);
}

TEST_F(StartScene, TheSandboxCameraFollowsTheKeyboardFighter) {
    Start("Sandbox");
    auto* keys = engine::FindObjectOfType<MyGame::KeyboardFighterControl>();
    ASSERT_NE(keys, nullptr);
    auto* cam = engine::GameObject::FindWithTag("MainCamera");
    ASSERT_NE(cam, nullptr);
    const float before = cam->transform()->position().x;
    // With the keyboard control off, the loop below steers the fighter.
    keys->setEnabled(false);
    auto* walker = keys->GetComponent<MyGame::Stickman>();
    for (auto* f : engine::FindObjectsOfType<MyGame::Stickman>())
        if (f != walker) engine::DestroyImmediate(f->gameObject());  // nobody in the way
    // 8 * 60 frames make eight simulated seconds, with the stick pushed right again before each
    // one.
    for (int i = 0; i < 8 * 60; ++i) {
        walker->hAxis = 1;
        app->engine().RunFrames(1, 1.0f / 60.0f);
    }
    const float x = walker->transform()->position().x;
    // Checked first because a still camera proves nothing if the fighter never walked.
    ASSERT_GT(x, 8.0f) << "the fighter walked right";
    EXPECT_GT(cam->transform()->position().x, before + 4) << "and the view went with it";
}

}  // namespace
