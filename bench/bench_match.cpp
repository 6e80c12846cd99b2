// Whole headless match frames: all game code (match logic, fighters under AI, weapons, HUD,
// tweens, routines) plus physics, entered the way the command line's match runner enters a
// match. Two matches: a OnePlayer duel on the first simple level, and a Survival arena with
// 20 fighters (one player, 19 opponents). The match fighters get endless health after they
// spawn, so that the timed frames stay a fight rather than a result screen.
//
// Counters: frame_us is CPU time per frame (this thread); box2d_us is the part of it spent in
// Box2D's own step inside our world (the same bodies, contacts and filter); ratio is frame_us /
// box2d_us, the price of our layer. bare_us, for information only, is a bare Box2D step of
// copies of the same bodies, shapes and joints (our layer matrix as their filter bits) that take
// our poses before each step; a copy without our controllers is not the same work. realtime_x is
// game seconds per wall second; allocs_per_frame counts heap allocations in our timed frames.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameApp.h"
#include "game/MatchRunner.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameScenes.h"
#include "game/fighter/Stickman.h"
#include "support/AllocationCounter.h"
#include "support/Box2DStepTimer.h"
#include "support/Box2DTwin.h"
#include "support/PinnedDuel.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Past the count-down, the weapons drawn and some fighting: effect pools have grown to what a
// fight keeps alive and each pooled copy has woken once, so the timed frames are steady state.
constexpr int kWarmUpFrames = 1200;

double ThreadCpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) * 1e-3;
}

// A headless game with its own data folder, removed at the end.
struct Game {
    std::filesystem::path dir;
    std::unique_ptr<MyGame::GameApp> app;

    Game() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        std::string pattern = (std::filesystem::temp_directory_path() / "sr-bench-match-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir = pattern;
        MyGame::GameOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        options.seeded = true;
        options.seed = 5;
        app = std::make_unique<MyGame::GameApp>(options);
        std::string error;
        if (!app->Init(error)) {
            engine::Log::Error("bench_match: " + error);
            std::abort();
        }
    }
    ~Game() {
        app.reset();
        std::filesystem::remove_all(dir);
    }
};

// A flat floor between two walls with one "Player" and 19 "Enemy" placeholders.
void RegisterCrowdArena(const char* name) {
    nlohmann::json children = nlohmann::json::array();
    auto box = [&](const char* part, float x, float y, float w, float h) {
        children.push_back(
            {{"name", part},
             {"tag", "Ground"},
             {"position", {x, y}},
             {"components", {{{"type", "BoxCollider2D"}, {"size", {w, h}}, {"friction", 0.8}}}}});
    };
    box("Floor", 0, -1, 120, 2);
    box("WallLeft", -59, 6, 2, 14);
    box("WallRight", 59, 6, 2, 14);
    for (int i = 0; i < 20; ++i) {
        const bool player = i == 0;
        const float x = player ? 0.0f : static_cast<float>((i % 2 ? 1 : -1) * (3 + ((i + 1) / 2) * 5));
        children.push_back({{"instance", "Stickman_Plain"},
                            {"name", player ? "Player" : "Enemy"},
                            {"tag", player ? "Player" : "Enemy"},
                            {"layer", player ? "Player" : "Enemy"},
                            {"position", {x, 2.4}}});
    }
    nlohmann::json level = {{"name", name}, {"position", {0, 0}}, {"children", children}};
    if (!engine::Templates::LoadJson(level, "bench arena")) std::abort();
}

// One frame of ours with bots put on the human fighters as soon as they exist.
void Step(engine::Engine& e) {
    e.Tick(kFrame);
    MyGame::MatchRunner::AttachBots(5, 5);
}
// The timed frame, kept out of line so that an instruction count can be taken of it alone
// (scripts/bench-instructions counts under callgrind only inside this function).
[[gnu::noinline]] void MeasuredFrame(engine::Engine& e) {
    Step(e);
}
void KeepAlive() {
    for (MyGame::Stickman* s : engine::FindObjectsOfType<MyGame::Stickman>())
        if (s->MaxHealth < 1e8f) {
            s->MaxHealth = 1e9f;
            s->Heal(1000000000);
        }
}

void RunFrames(benchmark::State& state, engine::Engine& e) {
    for (int i = 0; i < kWarmUpFrames; ++i) {
        Step(e);
        KeepAlive();
    }
    engine::PhysicsWorld* src = engine::Physics2D::activeWorld();
    // Every body, fixture and joint, each fighter's parts (and its weapon) in a group of its own.
    Box2DTwin bare(*src, Box2DTwin::Options{});
    bare.GroupFighters(engine::FindObjectsOfType<MyGame::Stickman>());

    double cpu = 0, wall = 0, plain = 0, inside = 0;
    long allocations = 0, interpolated = 0;
    int frames = 0;
    Box2DStepTimer box2d(ThreadCpuMicros);
    for (auto _ : state) {
        const long before = bench::AllocationCount();
        const auto w0 = std::chrono::steady_clock::now();
        const double c0 = ThreadCpuMicros();
        bench::TraceAllocations(true);
        MeasuredFrame(e);
        bench::TraceAllocations(false);
        const double c1 = ThreadCpuMicros();
        const auto w1 = std::chrono::steady_clock::now();
        allocations += bench::AllocationCount() - before;
        inside += box2d.Take();
        cpu -= box2d.TakeReadCost();
        for (const engine::Rigidbody2D* rb : src->rigidbodies())
            interpolated += rb->interpolation() == engine::RigidbodyInterpolation2D::Interpolate;
        // The copies take our bodies' state (untimed), so both worlds step the same scene.
        bare.Sync();
        const double c2 = ThreadCpuMicros();
        bare.world().Step(kFrame, engine::PhysicsSystem::VelocityIterations,
                          engine::PhysicsSystem::PositionIterations);
        const double c3 = ThreadCpuMicros();
        cpu += c1 - c0;
        wall += std::chrono::duration<double>(w1 - w0).count();
        plain += c3 - c2;
        ++frames;
    }
    state.counters["frame_us"] = cpu / frames;
    state.counters["box2d_us"] = inside / frames;
    state.counters["ratio"] = inside > 0 ? cpu / inside : 0;
    state.counters["bare_us"] = plain / frames;
    state.counters["realtime_x"] = wall > 0 ? kFrame * frames / wall : 0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["bodies"] = static_cast<double>(bare.pairs().size());
    state.counters["interpolated_bodies"] = static_cast<double>(interpolated) / frames;  // per frame
    // Living fighters at the end: a scene that lost one is not the fight it is meant to time.
    int alive = 0;
    for (MyGame::Stickman* s : engine::FindObjectsOfType<MyGame::Stickman>()) alive += s->IsAlive();
    state.counters["fighters"] = alive;
}

// A duel pinned to one level, pair of skins, pair of weapons and AI levels, so that the timed
// frames do not move with the catalogue's defaults or its random picks: both fighters fight the
// whole run (the `fighters` counter shows it).
void PinnedDuel(benchmark::State& state, const char* weapons) {
    Game game;
    const MyGame::MatchRequest rq = bench::PinnedDuelRequest(weapons);
    std::string error;
    if (!MyGame::MatchRunner::StartMatch(*game.app, rq, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    RunFrames(state, game.app->engine());
}

// A pistol against a sword: bullets, muzzle flashes and impacts, blade hits.
void DuelFrame(benchmark::State& state) {
    PinnedDuel(state, "Pistol,Sword");
}

// Two swords: hits every few frames, with their damage numbers and redness.
void SwordDuelFrame(benchmark::State& state) {
    PinnedDuel(state, "Sword,Sword");
}

void SurvivalCrowdFrame(benchmark::State& state) {
    Game game;
    MyGame::MatchRequest rq;
    rq.mode = "Survival";
    rq.bots = true;
    std::string error;
    if (!MyGame::MatchRunner::StartMatch(*game.app, rq, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The managers are up now; enter the match again with the crowded arena.
    RegisterCrowdArena("Bench_Arena20");
    MyGame::Managers::GameDataManager::Instance()->SurvivalScenePrefab = "Bench_Arena20";
    game.app->engine().LoadSceneNow(engine::SceneManager::BuildIndexOf(MyGame::GameScenes::SimpleLevel));
    RunFrames(state, game.app->engine());
}

}  // namespace

BENCHMARK(DuelFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);
BENCHMARK(SwordDuelFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);
BENCHMARK(SurvivalCrowdFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_MAIN();
