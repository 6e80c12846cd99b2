// Draws the catalogue's weapons in fighters' hands, one mid super hit, plus a barrel and a
// blast, through the SDL backend (under a private X server when there is no display) and
// saves the picture; checks that the blades, the guards and the grenade are drawn.
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Templates.h"
#include "game/core/GameDataManager.h"
#include "game/weapons/WeaponRig.h"
#include "support/ScreenshotWindow.h"

namespace weapons_test {
namespace {

TEST_F(WeaponTest, ScreenshotOfTheWeaponsInHand) {
    sr::test::ScreenshotWindow window;
    SR_OPEN_SCREENSHOT_WINDOW(window);
    window.AddRendererTo(*eng);
    engine::Physics2D::setGravity(savedGravity);
    MyGame::Managers::GameDataManager::Instance();
    MyGame::SandboxScene::MakeGround(0, 40);
    sr::test::ScreenshotWindow::MakeCamera({0, 2.4f, -10}, 4.2f);

    MyGame::Stickman* fighters[3];
    const float xs[3] = {-5, -1, 3.5f};
    for (int i = 0; i < 3; ++i) {
        fighters[i] = MyGame::SandboxScene::SpawnFighter(1 + i, xs[i], 0, i == 1 ? "Enemy" : "Player")
                          ->GetComponent<MyGame::Stickman>();
        fighters[i]->weaponIndex = i + 1;  // dagger, sword, grenade
    }
    GameObject* barrel =
        engine::Instantiate(engine::Templates::Get("ExplosiveBarrel"), engine::Vector3(6.8f, 0.56f, 0), 0);
    ASSERT_NE(barrel, nullptr);
    Frames(30);
    Seconds(6);  // the super hits reload
    fighters[1]->rightWeapon->SuperHit();
    for (int i = 0; i < 40; ++i) {
        fighters[0]->hAxis = 0.35f;
        fighters[0]->vAxis = 0.45f;
        fighters[1]->hAxis = std::cos(i * 0.15f);
        fighters[1]->vAxis = std::sin(i * 0.15f);
        fighters[2]->hAxis = 0.3f;
        fighters[2]->vAxis = 0.6f;
        Frames(1);
    }
    engine::Instantiate(engine::Templates::Get(MyGame::WeaponTemplates::Blast), engine::Vector3(-3, 5, -0.5f),
                        0);
    engine::Instantiate(engine::Templates::Get(MyGame::WeaponTemplates::SuperHitSpark),
                        engine::Vector3(1.5f, 3, -1), 0);
    Frames(4);

    ASSERT_TRUE(window.Shoot("weapons.png", [&] { Frames(1); }));
    const int steel = window.Count(
        [](int r, int g, int b) { return r > 170 && r < 200 && g > 180 && g < 205 && b > 195 && b < 220; });
    const int gold =
        window.Count([](int r, int g, int b) { return r > 200 && g > 150 && g < 185 && b < 70; });
    const int olive = window.Count(
        [](int r, int g, int b) { return r > 65 && r < 90 && g > 90 && g < 115 && b > 40 && b < 62; });
    EXPECT_GT(steel, 300) << "blades";
    EXPECT_GT(gold, 40) << "guards and pommels";
    EXPECT_GT(olive, 100) << "the grenade";
}

}  // namespace
}  // namespace weapons_test
