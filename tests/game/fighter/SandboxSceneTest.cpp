/*
 * Loads the sandbox scene into a headless fighter world and plays it for real frames. Each test
 * registers the scene at build index 0, loads it and then looks its objects up by type or tag. The
 * checks cover the starting line-up, the walls that bound the arena and the way out through
 * Escape, where the result depends on which other scenes are in the build list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/InputSystem.h"
#include "game/core/GameScenes.h"
#include "game/fighter/FighterWorld.h"
#include "game/fighter/KeyboardFighterControl.h"
#include "game/fighter/SandboxScene.h"

TEST(SandboxScene, LoadsGroundAndTwoFightersOneOnTheKeyboard) {
    fighter_test::FighterWorld w;
    w.engine.SetBuildList({MyGame::RegisterSandboxScene()});
    w.engine.LoadSceneNow(0);
    w.Frames(120);
    auto fighters = engine::FindObjectsOfType<MyGame::Stickman>();
    ASSERT_EQ(fighters.size(), 2u);
    int keyboard = 0;
    for (auto* f : fighters) {
        keyboard += f->GetComponent<MyGame::KeyboardFighterControl>() != nullptr;
        EXPECT_TRUE(f->IsAlive());
        // DeltaAngle wraps the difference, so a torso at 359 degrees counts as 1 degree off
        // upright.
        EXPECT_LT(std::fabs(engine::Mathf::DeltaAngle(f->stickBody->rotation(), 0)), 20.0f) << "standing";
    }
    EXPECT_EQ(keyboard, 1);
    EXPECT_NE(engine::GameObject::FindWithTag("Ground"), nullptr);
}

TEST(SandboxScene, WallsKeepAFighterWhoWalksOnAndOnInsideTheArena) {
    fighter_test::FighterWorld w;
    w.engine.SetBuildList({MyGame::RegisterSandboxScene()});
    w.engine.LoadSceneNow(0);
    auto* keys = engine::FindObjectOfType<MyGame::KeyboardFighterControl>();
    ASSERT_NE(keys, nullptr);
    auto* walker = keys->GetComponent<MyGame::Stickman>();
    keys->setEnabled(false);  // the test holds the stick instead
    // Removed at once, so the other fighter is gone before the first walking frame.
    for (auto* f : engine::FindObjectsOfType<MyGame::Stickman>())
        if (f != walker) engine::DestroyImmediate(f->gameObject());  // nobody in the way
    // The second pass starts at the right wall, so the walker has to cross the whole arena within
    // its 1200 frames.
    for (float side : {1.0f, -1.0f}) {
        for (int i = 0; i < 20 * 60; ++i) {
            walker->hAxis = side;
            w.Frames(1);
        }
        const float x = walker->transform()->position().x;
        EXPECT_LT(std::fabs(x), MyGame::SandboxScene::ArenaHalfWidth) << "walking " << side;
        // Without this lower bound a fighter that never moved would pass.
        EXPECT_GT(std::fabs(x), MyGame::SandboxScene::ArenaHalfWidth - 4) << "it did walk up to the wall";
    }
}

TEST(SandboxScene, EscapeLeavesForTheMenuOrQuitsWithoutOne) {
    for (bool withMenu : {true, false}) {
        // A fresh world for each case keeps a quit request or a loaded menu from carrying over.
        fighter_test::FighterWorld w;
        auto* input = w.engine.AddSystem(std::make_unique<engine::InputSystem>());
        std::vector<engine::SceneDefinition> scenes{MyGame::RegisterSandboxScene()};
        if (withMenu) scenes.push_back({MyGame::GameScenes::MainMenu, [](engine::Scene&) {}});
        w.engine.SetBuildList(scenes);
        w.engine.LoadSceneNow(0);
        w.Frames(2);
        input->PushKey(engine::Key::Escape, true);
        // Leaves time for the key to be read and for the requested scene change to happen.
        w.Frames(2);
        if (withMenu)
            EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), MyGame::GameScenes::MainMenu);
        else
            EXPECT_TRUE(w.engine.quitRequested());
    }
}
