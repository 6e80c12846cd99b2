// A headless game draws nothing unless asked: its frames are for tests and bot matches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/GameApp.h"
#include "game/core/GameScenes.h"

namespace {

// Starts the whole game headless in a temporary folder, opens the main menu, runs three frames and
// asks the null backend how many were begun. Each case pairs the drawHeadless option with the
// expected count: 0 without it, 3 with it. The render system's draw order must agree, being empty
// exactly when no frame is drawn.
struct Case {
    bool drawHeadless;
    int framesDrawn;
};

class HeadlessDrawing : public ::testing::TestWithParam<Case> {};

TEST_P(HeadlessDrawing, FramesReachTheNullBackendOnlyWhenAsked) {
    std::string pattern = (std::filesystem::temp_directory_path() / "sr-headless-draw-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so from here on pattern is the folder's real
    // name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    {
        MyGame::GameOptions options;
        options.headless = true;
        options.dataDir = pattern;
        options.drawHeadless = GetParam().drawHeadless;
        MyGame::GameApp app(options);
        std::string error;
        ASSERT_TRUE(app.Init(error)) << error;
        app.engine().LoadSceneNow(engine::SceneManager::BuildIndexOf(MyGame::GameScenes::MainMenu));
        auto* render = app.engine().GetSystem<engine::RenderSystem>();
        ASSERT_NE(render, nullptr);
        auto* backend = dynamic_cast<engine::NullRenderBackend*>(&render->backend());
        ASSERT_NE(backend, nullptr);
        app.engine().RunFrames(3);
        EXPECT_EQ(backend->framesBegun(), GetParam().framesDrawn);
        EXPECT_EQ(render->lastDrawOrder().empty(), GetParam().framesDrawn == 0);
    }
    // The block above has ended the app's life, so it no longer uses the folder removed below.
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    std::filesystem::remove_all(pattern);
}

INSTANTIATE_TEST_SUITE_P(Headless, HeadlessDrawing, ::testing::Values(Case{false, 0}, Case{true, 3}));

}  // namespace
