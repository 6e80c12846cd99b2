// A picture of every level as it plays, in a real (hidden) window: the match with its bots a few
// seconds in, the camera pulled back over the whole level. Written into the build folder as
// level_<n>_<template>.png; each must show the level's sky, its ground and the player's fighter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Vertex.h"
#include "game/GameApp.h"
#include "game/MatchRunner.h"
#include "game/camera/Camera2DFollow.h"
#include "game/camera/MainCamera.h"
#include "game/core/GameDataManager.h"
#include "game/core/ServiceLocator.h"
#include "game/level_objects/BackgroundSpawner.h"
#include "game/match/GameLogicManager.h"
#include "support/ScreenshotWindow.h"
#include "support/XvfbServer.h"

namespace {

using Mode = MyGame::Managers::GameDataManager::GameModeType;
// Parameters 0 to 11 are campaign levels, 12 to 20 are simple levels and 21 is survival. The test
// body compares both counts with the loaded catalogue, so the two cannot drift apart unnoticed.
constexpr int kCampaign = 12, kArenas = 9;  // and the survival arena after them

struct Shot {
    const char* mode;
    int level;
};

// The index is cut into consecutive ranges and each list starts again at 0: index 14 is not below
// 12 but is below 21, which gives OnePlayer level 2.
Shot ShotFor(int index) {
    if (index < kCampaign) return {"Campaign", index};
    if (index < kCampaign + kArenas) return {"OnePlayer", index - kCampaign};
    return {"Survival", 0};
}

// Compares red, green and blue one by one and ignores alpha. The caller passes the offset of a
// pixel's red value and must make sure that i + 2 is still inside the buffer. With tolerance 6, a
// red of 100 is matched by 94 to 106.
bool Near(const engine::Image& image, size_t i, engine::Color c, int tolerance) {
    const engine::Color32 k = engine::Color32::From(c);
    return std::abs(image.pixels[i] - k.r) <= tolerance && std::abs(image.pixels[i + 1] - k.g) <= tolerance &&
           std::abs(image.pixels[i + 2] - k.b) <= tolerance;
}

class LevelScreenshot : public ::testing::TestWithParam<int> {
  protected:
    // A skip or a failed assertion leaves SetUp at once. The test body is then not run but
    // TearDown still is, so it may meet an empty dir_ or app_.
    void SetUp() override {
        std::string reason;
        if (!xvfb_.Ensure(&reason)) GTEST_SKIP() << reason;
        std::string pattern = (std::filesystem::temp_directory_path() / "sr-shot-XXXXXX").string();
        // mkdtemp writes the final name over the X characters of the string itself, so dir_ can be
        // taken from it after this call, not before.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        MyGame::GameOptions options;
        options.hiddenWindow = true;
        options.dataDir = dir_.string();
        options.seeded = true;
        options.seed = 3;
        app_ = std::make_unique<MyGame::GameApp>(options);
        std::string error;
        if (!app_->Init(error)) GTEST_SKIP() << error;
    }
    void TearDown() override {
        // The app goes before the data directory it was started on is deleted.
        app_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // Members are destroyed in reverse order, so the display declared first outlives the app and
    // its window.
    sr::test::XvfbServer xvfb_;
    std::filesystem::path dir_;
    std::unique_ptr<MyGame::GameApp> app_;
};

TEST_P(LevelScreenshot, ShowsTheSkyTheGroundAndTheFighters) {
    const Shot shot = ShotFor(GetParam());
    MyGame::MatchRequest rq;
    rq.mode = shot.mode;
    rq.level = shot.level;
    rq.bots = true;
    rq.aiLevel = 5;
    std::string error;
    ASSERT_TRUE(MyGame::MatchRunner::StartMatch(*app_, rq, error)) << error;
    // A level added to the catalogue gets its picture by raising the counts above.
    const auto* data = MyGame::Managers::GameDataManager::Instance();
    ASSERT_EQ(data->CampaignLevelsData.Count(), kCampaign);
    ASSERT_EQ(data->LevelsData.Count(), kArenas);
    // Past the count-down, the bots on their way.
    for (int i = 0; i < 330; ++i) {
        // 330 steps of 1/60 s make 5.5 s of play.
        app_->Frame(1.0f / 60.0f);
        MyGame::MatchRunner::DriveBots(rq);
    }
    auto* logic = ServiceLocator::GetService<MyGame::Managers::GameLogicManager>(false);
    ASSERT_NE(logic, nullptr);
    engine::GameObject* level = logic->CurrentLevelObject();
    ASSERT_NE(level, nullptr);
    const std::string name = level->name();
    SCOPED_TRACE(name);

    // The whole ground in view.
    engine::Vector2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    std::vector<engine::EdgeCollider2D*> edges;
    level->GetComponentsInChildren(edges);
    for (auto* e : edges) {
        if (!e->CompareTag("Ground")) continue;
        const engine::Affine2D m = e->transform()->localToWorld();
        for (engine::Vector2 p : e->points()) {
            // Points are in the collider's own space and must be brought into the world before
            // they are compared with those of other colliders.
            const engine::Vector2 w = m.Point(p);
            // lo starts at plus and hi at minus infinity, so the first point sets both corners.
            // Without any ground point they stay crossed and the assertion after the loop fails.
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
        }
    }
    ASSERT_LT(lo.x, hi.x) << "no ground";
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The picture needs one more frame of the running game, in which a following camera could
    // leave the framing set below.
    if (auto* follow = camera->GetComponent<MyGame::Camera2DFollow>()) follow->SetActive(false);
    auto* render = app_->engine().GetSystem<engine::RenderSystem>();
    const engine::Vector2 view = render->backend().ViewSize();
    const float aspect = view.y > 0 ? view.x / view.y : 16.0f / 9.0f;
    // The ground's top half and the sky over it: the deep earth below tells nothing.
    const float top = hi.y + 6, bottom = std::max(lo.y, -3.0f);
    // The size is half the view's height, so the larger of half the height and half the width over
    // the aspect fits both, with 5% to spare. Ground 64 wide at 16:9 needs 32 / 1.78 = 18, which
    // beats a half height of 6 and gives 18.9.
    camera->orthographicSize = 1.05f * std::max((top - bottom) / 2, (hi.x - lo.x) / 2 / aspect);
    camera->transform()->setPosition(
        {(lo.x + hi.x) / 2, (top + bottom) / 2, camera->transform()->position().z});

    const std::string file =
        sr::test::ScreenshotWindow::PathFor("level_" + std::to_string(GetParam()) + "_" + name + ".png");
    render->RequestScreenshot(file);
    // The request is carried out by this frame, so success can be asked for only after it.
    app_->Frame(1.0f / 60.0f);
    ASSERT_TRUE(render->lastScreenshotSucceeded()) << file;
    engine::Image image;
    ASSERT_TRUE(render->backend().ReadPixels(image));

    engine::Color sky = MyGame::DefaultSkyColor();
    // A spawner whose sky colour has alpha 0 leaves the default sky as the expected one.
    if (auto* spawner = level->GetComponentInChildren<MyGame::BackgroundSpawner>();
        spawner && spawner->skyColor.a > 0)
        sky = spawner->skyColor;
    std::vector<engine::MeshRenderer*> fills;
    level->GetComponentsInChildren(fills);
    ASSERT_FALSE(fills.empty());
    const engine::Color ground = fills[0]->pattern.base;
    const engine::Color player = MyGame::Managers::GameDataManager::Instance()->PlayerColor;
    int skyPixels = 0, groundPixels = 0, playerPixels = 0;
    // Four values make a pixel. Adding 3 to i, rather than taking it from the unsigned size, keeps
    // an empty image from wrapping round.
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        skyPixels += Near(image, i, sky, 6);
        groundPixels += Near(image, i, ground, 24);
        playerPixels += Near(image, i, player, 40);
    }
    const int all = static_cast<int>(image.pixels.size() / 4);
    // In a picture of 1280 x 720, or 921600 pixels, the sky needs more than 92160 and the ground
    // more than 18432. The fighter's limit is a fixed count at any size.
    EXPECT_GT(skyPixels, all / 10) << "the sky: " << file;
    EXPECT_GT(groundPixels, all / 50) << "the ground: " << file;
    EXPECT_GT(playerPixels, 30) << "the player's fighter: " << file;
}

// Range leaves out its end, so 12 + 9 + 1 = 22 gives the parameters 0 to 21.
INSTANTIATE_TEST_SUITE_P(Levels, LevelScreenshot, ::testing::Range(0, kCampaign + kArenas + 1));

}  // namespace
