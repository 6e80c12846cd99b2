#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "game/fighter/FighterWorld.h"
#include "game/fighter/KeyboardFighterControl.h"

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
        EXPECT_LT(std::fabs(engine::Mathf::DeltaAngle(f->stickBody->rotation(), 0)), 20.0f) << "standing";
    }
    EXPECT_EQ(keyboard, 1);
    EXPECT_NE(engine::GameObject::FindWithTag("Ground"), nullptr);
}
