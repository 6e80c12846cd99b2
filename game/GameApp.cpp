#include "game/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/audio/AudioSystem.h"
#include "engine/core/DataFile.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/BuildStamp.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/WindowEvents.h"
#include "game/GameRegistration.h"
#include "game/core/ContentDirectory.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameScenes.h"
#include "game/core/MatchSeed.h"
#include "game/core/ParticleCollisionCaster.h"
#include "game/core/ProjectSettings.h"
#include "game/fighter/SandboxScene.h"
#include "game/hud/DevicePrompt.h"
#include "game/hud/UIManager.h"
#include "game/localisation_audio/SoundBank.h"
#include "game/menus/TrainingRoom.h"

namespace MyGame {

using engine::Log;

namespace {
// SDL quietly falls back to an invisible off-screen driver when there is no display; a player
// would see nothing, so we say so instead. SDL_VIDEODRIVER set on purpose is respected.
bool HasDisplay() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}
}  // namespace

GameApp::GameApp(GameOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    engine_.reset();  // components go before the backends they draw and play through
    window_.reset();
    nullBackend_.reset();
    Managers::UIManager::AllowRatePrompt(true);
    if (prefs_ && engine::PreferencesStore::HasCurrent() &&
        &engine::PreferencesStore::Current() == prefs_.get())
        engine::PreferencesStore::SetCurrent(nullptr);
}

bool GameApp::Init(std::string& error) {
    auto dir = engine::DataDirectory::Prepare(options_.dataDir);
    if (!dir) {
        error = "cannot use the data directory" +
                (options_.dataDir.empty() ? std::string() : " " + options_.dataDir);
        return false;
    }
    dataDir_ = *dir;
    if (!options_.contentDir.empty()) ContentDirectory::Set(options_.contentDir);

    engine::RenderBackend* backend = nullptr;
    if (!options_.headless && !HasDisplay()) {
        error = "No display available: run with --headless to play without a window";
        return false;
    }
    if (!options_.headless) {
        engine::SdlWindowOptions wo;
        wo.hidden = options_.hiddenWindow;
#ifdef __EMSCRIPTEN__
        // The window is the whole page; the picture is letterboxed inside it, as on a desktop.
        wo.width = EM_ASM_INT({ return window.innerWidth; });
        wo.height = EM_ASM_INT({ return window.innerHeight; });
#endif
        if (options_.windowWidth > 0 && options_.windowHeight > 0) {
            wo.width = options_.windowWidth;
            wo.height = options_.windowHeight;
        }
        auto created = engine::SdlRenderBackend::Create(wo);
        if (!created.backend) {
            error = created.error.empty() ? "No display available: run with --headless" : created.error;
            return false;
        }
        window_ = std::move(created.backend);
        engine::EnableGamepads();
        LoadGamepadMappings();
        backend = window_.get();
    } else {
        nullBackend_ = std::make_unique<engine::NullRenderBackend>();
        backend = nullBackend_.get();
    }

    prefs_ = std::make_unique<engine::PreferencesStore>(dataDir_);
    engine::PreferencesStore::SetCurrent(prefs_.get());

    engine_ = std::make_unique<engine::Engine>();
    engine::Engine& e = *engine_;
    // Without a seed every launch plays differently; the seed drawn is kept so that a match
    // report can name it and the match can be played again.
    if (!options_.seeded) {
        options_.seed = std::random_device{}();
        options_.seeded = true;
    }
    engine::Random::InitState(options_.seed);
    MatchSeed::SetLaunchSeed(options_.seed);
    engine::Time::setFixedDeltaTime(1.0f / 60.0f);
    engine::Time::setTargetFrameRate(60);

    // Hook order is frame order: input first, then physics, tweens, drawing and sound.
    auto* input = e.AddSystem(std::make_unique<engine::InputSystem>());
    if (window_) {
        engine::SdlRenderBackend* w = window_.get();
        input->SetWindowToScreen([w](engine::Vector2 p) { return w->WindowToView(p); });
    }
    e.AddSystem(std::make_unique<engine::PhysicsSystem>());
    ParticleCollisionCaster::Install();
    e.AddSystem(std::make_unique<engine::TweenSystem>());
    e.AddSystem(std::make_unique<engine::UISystem>(backend));
    auto* render = e.AddSystem(std::make_unique<engine::RenderSystem>(*backend));
    render->SetDrawing(!options_.headless || options_.drawHeadless);
    auto* audio = e.AddSystem(std::make_unique<engine::AudioSystem>(options_.headless));
    // Nobody hears a headless run: its clips are names that play nothing. A window draws at once
    // while the clips are read from the cache or made away from the frames.
    if (options_.headless)
        audio->AddSilentClips(SoundBank::Names());
    else
        audio->MakeClips(SoundBank::Recipes(audio->mixer().sampleRate()), ClipOptions());

    Managers::UIManager::AllowRatePrompt(!options_.headless);
    // People at a window say which device is whose before a two-player match.
    UI::Panels::DevicePrompt::AskToJoin(!options_.headless);
    ProjectSettings::LoadFromContent(ContentDirectory::Get());
    // Templates built in code first: the data files may hold instances of them.
    RegisterGameTemplates();
    // Each file is read when a scene first needs its template.
    engine::Templates::IndexDirectory(ContentDirectory::Get() + "/templates");
    RegisterGameScenes();
    GameScenes::Install();
    // Scenes for looking at parts of the game, outside the player's path through the menus.
    auto scenes = e.buildList();
    scenes.push_back(SandboxWithCamera());
    scenes.push_back(TrainingRoom::Definition());
    e.SetBuildList(std::move(scenes));
    return true;
}

engine::ClipMaker::Options GameApp::ClipOptions() const {
    engine::ClipMaker::Options o;
#ifdef __EMSCRIPTEN__
    // A page's files outside the saves live in memory: a cache there would hold the clips twice
    // and be gone at the next visit, and the saves' storage is not spent on it.
    o.buildKey = engine::BuildStamp();
    return o;
#endif
    std::optional<std::filesystem::path> dir;
    if (!options_.cacheDir.empty() || options_.dataDir.empty())
        dir = engine::DataDirectory::ResolveCache(options_.cacheDir);
    else
        dir = dataDir_ / "cache";
    if (dir)
        o.cacheFile = *dir / "clips.bin";
    else
        Log::Warning("audio: no cache directory is known; the clips are made at every start");
    o.buildKey = engine::BuildStamp();
    return o;
}

void GameApp::LoadGamepadMappings() {
    // SDL knows the common pads; a player adds others in this file (SDL's mapping lines).
    const std::string path = (dataDir_ / GamepadMappingsFile).string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return;
    std::string error;
    auto text = engine::DataFile::ReadText(path, error, std::size_t{4} << 20);
    if (!text) {
        Log::Error(path + ": " + error + "; using the built-in gamepad mappings");
        return;
    }
    int refused = 0;
    std::string problem;
    const int taken = engine::InputSystem::AddGamepadMappings(*text, refused, problem);
    Log::Info(path + ": " + std::to_string(taken) + " gamepad mapping(s) added");
    if (refused > 0)
        Log::Warning(path + ": " + std::to_string(refused) + " line(s) left out, the first: " + problem);
}

bool GameApp::LoadStartScene() {
    int index = 0;
    if (!options_.startScene.empty()) {
        index = engine::SceneManager::BuildIndexOf(options_.startScene);
        if (index < 0) {
            Log::Error("no scene named \"" + options_.startScene + "\" in the build");
            return false;
        }
    }
    // A match scene started by name plays the mode it is built for: the campaign scene the
    // campaign, the other one a fight against the AI (the managers start in campaign mode).
    using Mode = Managers::GameDataManager::GameModeType;
    const bool match =
        options_.startScene == GameScenes::CampaignLevel || options_.startScene == GameScenes::SimpleLevel;
    // The menu scene brings the persistent managers with their settings (adverts, analytics), as
    // when a player comes from the menu; the match is entered before the menu's first frame.
    if (match) engine_->LoadSceneNow(engine::SceneManager::BuildIndexOf(GameScenes::MainMenu));
    if (options_.startScene == GameScenes::CampaignLevel)
        Managers::GameDataManager::Instance()->SetGameMode(Mode::Campaign);
    else if (options_.startScene == GameScenes::SimpleLevel &&
             Managers::GameDataManager::Instance()->GameMode() == Mode::Campaign)
        Managers::GameDataManager::Instance()->SetGameMode(Mode::OnePlayer);
    engine_->LoadSceneNow(index);
    return true;
}

bool GameApp::Quit() {
    if (!engine_->quitRequested()) engine_->Quit();
    return !prefs_ || prefs_->Save();
}

bool GameApp::Frame(float dt) {
    if (window_ && !engine::PumpWindowEvents(*window_, engine_->GetSystem<engine::InputSystem>()))
        return false;
    engine_->Tick(dt);
    return !engine_->quitRequested();
}

int GameApp::Run(int frames, const std::string& screenshotPath) {
    return options_.headless ? RunHeadless(frames, screenshotPath) : RunWindow(frames, screenshotPath);
}

int GameApp::RunHeadless(int frames, const std::string& screenshotPath) {
    if (!screenshotPath.empty()) Log::Warning("--screenshot needs a window; ignored with --headless");
    for (int i = 0; (frames <= 0 || i < frames) && !engine_->quitRequested(); ++i) {
        engine_->Tick(1.0f / 60.0f);
        if (afterFrame_) afterFrame_();
    }
    return Quit() ? 0 : ExitNotSaved;
}

#ifdef __EMSCRIPTEN__
// The browser owns the loop: it calls BrowserFrame once per display refresh, and this returns at
// once. The game frames are the fixed 1/60 s of every other window.
int GameApp::RunWindow(int, const std::string&) {
    lastFrameAt_ = emscripten_get_now();
    emscripten_set_main_loop_arg([](void* self) { static_cast<GameApp*>(self)->BrowserFrame(); }, this, 0, 1);
    return 0;
}

// One display refresh: the frames the clock says are due, drawing the last (a faster display
// than the game shows its last picture again; a slow one plays a few frames per picture). The
// frames played so far (Module.gameFrames) and the time the game's own code takes per refresh
// that played (Module.gameFrameMs, an average over about a second) are published to the page,
// which the browser test reads.
void GameApp::BrowserFrame() {
    const double start = emscripten_get_now();
    const int due = pacer_.Advance((start - lastFrameAt_) / 1000.0);
    lastFrameAt_ = start;
    auto* render = engine_->GetSystem<engine::RenderSystem>();
    bool running = engine::PumpWindowEvents(*window_, engine_->GetSystem<engine::InputSystem>());
    const int play = running && due > 0 ? engine_->Pace(due) : 1;
    if (running && due > 0 && play <= 0) engine_->TickHeld(1.0f / 60.0f);
    for (int k = 0; running && due > 0 && k < play; ++k) {
        render->SetDrawing(k == play - 1);
        engine_->Tick(1.0f / 60.0f);
        ++framesPlayed_;
        if (afterFrame_) afterFrame_();
        running = !engine_->quitRequested();
    }
    render->SetDrawing(true);
    if (!running) {
        emscripten_cancel_main_loop();
        Quit();
        return;
    }
    if (due == 0) return;
    spentMs_ += emscripten_get_now() - start;
    if (++refreshesCounted_ == 60) {
        EM_ASM({ Module.gameFrameMs = $0; }, spentMs_ / refreshesCounted_);
        spentMs_ = 0;
        refreshesCounted_ = 0;
    }
    EM_ASM({ Module.gameFrames = $0; }, framesPlayed_);
}
#else
int GameApp::RunWindow(int frames, const std::string& screenshotPath) {
    // Every game frame is 1/60 s, as headless: fighters push once a frame, so a frame of the
    // measured length would make a match depend on the machine. The wall clock only decides how
    // many frames are due; a late loop catches up a few frames and draws the last of them, a
    // longer stall (a dragged window, a debugger) is dropped rather than raced through.
    using Clock = std::chrono::steady_clock;
    auto* input = engine_->GetSystem<engine::InputSystem>();
    auto* render = engine_->GetSystem<engine::RenderSystem>();
    const bool exact = !screenshotPath.empty();  // screenshot runs step frames back to back
    auto last = Clock::now();
    engine::FramePacer pacer;
    int exitCode = 0;
    for (int i = 0; (frames <= 0 || i < frames) && !engine_->quitRequested();) {
        if (!engine::PumpWindowEvents(*window_, input)) break;
        const auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        const int due = exact ? 1 : pacer.Advance(elapsed);
        if (due == 0) {
            std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(pacer.UntilNext())));
            continue;
        }
        // A replay's viewer may hold the game (the frame still shows and takes clicks) or
        // play it faster.
        const int play = engine_->Pace(due);
        if (play <= 0) {
            if (exact && frames > 0 && i == frames - 1) render->RequestScreenshot(screenshotPath);
            engine_->TickHeld(1.0f / 60.0f);
            ++i;
            continue;
        }
        for (int k = 0; k < play && (frames <= 0 || i < frames) && !engine_->quitRequested(); ++k, ++i) {
            const bool lastFrame = frames > 0 && i == frames - 1;
            render->SetDrawing(k == play - 1 || lastFrame);
            if (exact && lastFrame) render->RequestScreenshot(screenshotPath);
            engine_->Tick(1.0f / 60.0f);
            if (i == 0)
                Log::Info("first frame drawn " +
                          std::to_string(std::chrono::duration<double>(Clock::now() - created_).count()) +
                          " s after start");
            if (afterFrame_) afterFrame_();
        }
        render->SetDrawing(true);
    }
    if (!screenshotPath.empty()) {
        if (render->lastScreenshotSucceeded())
            Log::Info("screenshot written to " + screenshotPath);
        else {
            Log::Error("could not write the screenshot " + screenshotPath);
            exitCode = 1;
        }
    }
    if (!Quit()) exitCode = ExitNotSaved;
    return exitCode;
}
#endif

}  // namespace MyGame
