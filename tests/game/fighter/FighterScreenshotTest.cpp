// Draws two fighters standing and one walking through the SDL backend (under a private X
// server when there is no display) and saves the picture; checks that the figures are drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/fighter/FighterWorld.h"
#include "game/fighter/Ragdoll.h"
#include "support/XvfbServer.h"

using fighter_test::FighterWorld;

TEST(FighterScreenshot, TwoStandingOneWalking) {
    sr::test::XvfbServer xvfb;
    std::string reason;
    if (!xvfb.Ensure(&reason)) GTEST_SKIP() << reason;
    engine::SdlWindowOptions options;
    options.hidden = true;
    auto created = engine::SdlRenderBackend::Create(options);
    if (!created.backend) GTEST_SKIP() << created.error;

    FighterWorld w;
    auto* render = w.engine.AddSystem(std::make_unique<engine::RenderSystem>(*created.backend));
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 2.4f, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 4.2f;
    camera->backgroundColor = engine::Color(0.62f, 0.8f, 0.93f, 1);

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

    const char* dir = std::getenv("SR_BUILD_DIR");
    std::string path = std::string(dir && *dir ? dir : ".") + "/fighters.png";
    render->RequestScreenshot(path);
    w.Frames(1);
    ASSERT_TRUE(render->lastScreenshotSucceeded()) << path;

    engine::Image image;
    ASSERT_TRUE(created.backend->ReadPixels(image));
    // Outline-dark pixels (the figures' outlines) must be present in quantity.
    int dark = 0;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        dark += image.pixels[i] < 40 && image.pixels[i + 1] < 40 && image.pixels[i + 2] < 45;
    EXPECT_GT(dark, 2000);
}
