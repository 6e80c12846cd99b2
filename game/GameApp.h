#pragma once
// Starts the game on the engine: systems, project settings, templates, the build list and the
// saved progress; then runs frames in a window or headless.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/ClipMaker.h"
#include "engine/core/FramePacer.h"

namespace engine {
class Engine;
class PreferencesStore;
class RenderBackend;
class SdlRenderBackend;
}  // namespace engine

namespace MyGame {

struct GameOptions {
    bool headless = false;
    std::string dataDir;     // empty: the user's data directory
    std::string contentDir;  // empty: the default content folder
    // Where made clips are kept between starts. Empty: <dataDir>/cache when a data directory is
    // given, otherwise the user's cache directory.
    std::string cacheDir;
    bool seeded = false;
    uint32_t seed = 0;
    std::string startScene;  // empty: build index 0
    bool hiddenWindow = false;
    int windowWidth = 0, windowHeight = 0;  // 0: the default size
    // Headless frames normally skip drawing (nobody sees them); tests that inspect what the
    // null backend receives turn it on.
    bool drawHeadless = false;
};

class GameApp {
  public:
    // Exit code of a run that played but could not store the progress or its report.
    static constexpr int ExitNotSaved = 3;

    explicit GameApp(GameOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // False with a one-line reason (no display, no data directory) when the game cannot run.
    bool Init(std::string& error);
    // The player's own gamepad mappings, in the data directory.
    static constexpr const char* GamepadMappingsFile = "gamecontrollerdb.txt";
    // Loads the start scene (or the one named in the options).
    bool LoadStartScene();
    // Runs frames until the game quits or `frames` (> 0) have run; headless frames are 1/60 s.
    // With a screenshot path the last frame is written as PNG. Returns the exit code.
    int Run(int frames, const std::string& screenshotPath = {});
    // One frame of `dt` seconds as Run plays it: the window's events first (in a window), then
    // the engine's frame. False once the player closed the window or the game quit.
    bool Frame(float dt);
    // Called after every frame that Run plays (a scripted match's bots, say).
    void AfterEachFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }
    // Asks the managers to save (as on quit) and stops.
    // Ends the run and stores the preferences; false when they could not be written (logged).
    bool Quit();

    engine::Engine& engine() { return *engine_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const GameOptions& options() const { return options_; }
    // The seed of the shared random generator: the one asked for, or the one drawn from the
    // system's entropy at Init.
    uint32_t seed() const { return options_.seed; }

  private:
    engine::ClipMaker::Options ClipOptions() const;
    void LoadGamepadMappings();
    int RunHeadless(int frames, const std::string& screenshotPath);
    int RunWindow(int frames, const std::string& screenshotPath);
#ifdef __EMSCRIPTEN__
    void BrowserFrame();
    engine::FramePacer pacer_{engine::FramePacer::kFrame / 2};
    double lastFrameAt_ = 0;  // ms, the browser's clock
    int framesPlayed_ = 0;
    double spentMs_ = 0;
    int refreshesCounted_ = 0;
#endif

    GameOptions options_;
    std::filesystem::path dataDir_;
    std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
    std::unique_ptr<engine::PreferencesStore> prefs_;
    std::unique_ptr<engine::RenderBackend> nullBackend_;
    std::unique_ptr<engine::SdlRenderBackend> window_;
    std::unique_ptr<engine::Engine> engine_;
    std::function<void()> afterFrame_;
};

}  // namespace MyGame
