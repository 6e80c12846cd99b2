// Draws two fighters standing and one walking through the SDL backend (under a private X
// server when there is no display) and saves the picture; checks that the figures are drawn.
#include <gtest/gtest.h>

#include "game/fighter/FighterWorld.h"
#include "game/fighter/Ragdoll.h"
#include "support/ScreenshotWindow.h"

using fighter_test::FighterWorld;

TEST(FighterScreenshot, TwoStandingOneWalking) {
    sr::test::ScreenshotWindow window;
    SR_OPEN_SCREENSHOT_WINDOW(window);
    FighterWorld w;
    window.AddRendererTo(w.engine);
    sr::test::ScreenshotWindow::MakeCamera({0, 2.4f, -10}, 4.2f);

    MyGame::Stickman* left = w.Spawn(-4.5f, 2, "Player");
    MyGame::Stickman* middle = w.Spawn(-0.5f, 0, "Enemy");
    MyGame::Stickman* walker = w.Spawn(3, 4, "Player");
    middle->ragdoll()->ApplyBodyColor(engine::Color(0.92f, 0.25f, 0.22f, 1));
    w.Frames(40);
    for (int i = 0; i < 50; ++i) {
        left->hAxis = 0.05f;  // arm raised: too little to walk, below the jump threshold
        left->vAxis = 0.4f;
        walker->hAxis = 0.8f;
        w.Frames(1);
    }

    middle->Hit(25);  // shows its health bar

    ASSERT_TRUE(window.Shoot("fighters.png", [&] { w.Frames(1); }));
    // Outline-dark pixels (the figures' outlines) must be present in quantity.
    EXPECT_GT(window.Count([](int r, int g, int b) { return r < 40 && g < 40 && b < 45; }), 2000);
}
