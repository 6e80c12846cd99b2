// Frame cost of fighters: our whole frame (IK solves and pushes, fighter control, walking,
// physics, contacts, component calls) against Box2D's own step inside it (the same bodies,
// contacts and filter). For information, a bare Box2D step of copies of the same bodies (shapes,
// masses, hinges with limits, our layer matrix as filter bits) that take our poses and
// velocities before each step; without our controllers that is not the same work.
//
// Counters: ours_us, box2d_us and bare_us are microseconds per frame (one 1/60 s step each);
// ratio is ours / box2d; allocs_per_frame counts heap allocations during our frames.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/LevelManager.h"
#include "game/fighter/FighterTemplate.h"
#include "game/fighter/SandboxScene.h"
#include "game/fighter/Stickman.h"
#include "support/AllocationCounter.h"
#include "support/Box2DStepTimer.h"
#include "support/Box2DTwin.h"

namespace {

using Clock = std::chrono::steady_clock;

double WallMicros() {
    return std::chrono::duration<double, std::micro>(Clock::now().time_since_epoch()).count();
}

struct Arena {
    engine::Engine engine;
    std::vector<MyGame::Stickman*> fighters;

    explicit Arena(int count) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
        engine::Time::setFixedDeltaTime(1.0f / 60.0f);
        engine::Random::InitState(3);
        MyGame::SandboxScene::LoadProjectSettings();
        MyGame::FighterTemplate::RegisterAll();
        MyGame::SandboxScene::MakeGround(0, 8.0f * static_cast<float>(count) + 20);
        // A match scene always has its level manager; fighters ask it every frame.
        engine::GameObject::Create("Level")->AddComponent<MyGame::Managers::LevelManager>();
        for (int i = 0; i < count; ++i) {
            float x = (static_cast<float>(i) - (count - 1) * 0.5f) * 8.0f;
            auto* o = MyGame::SandboxScene::SpawnFighter(i % 6, x, 0, i % 2 ? "Enemy" : "Player");
            fighters.push_back(o->GetComponent<MyGame::Stickman>());
        }
        engine.RunFrames(30);
    }

    // Fighters walk back and forth and wave their arms: every path of the control law runs.
    void Drive(int frame) {
        for (size_t i = 0; i < fighters.size(); ++i) {
            float phase = static_cast<float>(frame + static_cast<int>(i) * 37) / 90.0f;
            fighters[i]->hAxis = std::sin(phase) > 0 ? 1.0f : -1.0f;
            fighters[i]->vAxis = 0.3f * std::cos(phase * 1.7f);
        }
    }
};

void Fighters(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Arena arena(count);
    engine::PhysicsWorld* src = engine::Physics2D::activeWorld();
    // Every dynamic and static body with its shapes, masses and filters; hinges with limits.
    Box2DTwin::Options options;
    options.sleep = Box2DTwin::Options::Sleep::Never;  // fighters under IK never sleep either
    options.bodyFlags = false;
    options.jointDetail = false;
    options.syncAwake = false;
    Box2DTwin bare(*src, options);
    bare.GroupFighters(arena.fighters);
    for (int i = 0; i < 30; ++i) bare.world().Step(1.0f / 60.0f, 8, 3);

    double ours = 0, plain = 0, inside = 0;
    int frames = 0;
    long allocations = 0;
    Box2DStepTimer box2d(WallMicros);
    for (auto _ : state) {
        arena.Drive(frames);
        long before = bench::AllocationCount();
        bench::TraceAllocations(true);
        auto t0 = Clock::now();
        arena.engine.Tick(1.0f / 60.0f);
        auto t1 = Clock::now();
        bench::TraceAllocations(false);
        allocations += bench::AllocationCount() - before;
        inside += box2d.Take();
        ours -= box2d.TakeReadCost();
        // The copies take our bodies' state (untimed), so both worlds step the same scene:
        // walking, waving fighters rather than a settled heap.
        bare.Sync();
        auto t2 = Clock::now();
        bare.world().Step(1.0f / 60.0f, engine::PhysicsSystem::VelocityIterations,
                          engine::PhysicsSystem::PositionIterations);
        auto t3 = Clock::now();
        ours += std::chrono::duration<double, std::micro>(t1 - t0).count();
        plain += std::chrono::duration<double, std::micro>(t3 - t2).count();
        ++frames;
    }
    state.counters["ours_us"] = ours / frames;
    state.counters["box2d_us"] = inside / frames;
    state.counters["ratio"] = inside > 0 ? ours / inside : 0;
    state.counters["bare_us"] = plain / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}

}  // namespace

BENCHMARK(Fighters)->Arg(2)->Arg(20)->Unit(benchmark::kMicrosecond)->Iterations(1200);
BENCHMARK_MAIN();
