// Cost of the weapons: a frame of armed fighters swinging their swords at each other (contacts,
// hit rules, effects and all), and the sweep of one blast over a scene of N loose bodies and
// two fighters out of its reach.
//
// Counters: allocs_per_frame / allocs_per_blast count heap allocations in the measured work.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameDataManager.h"
#include "game/fighter/FighterTemplate.h"
#include "game/fighter/SandboxScene.h"
#include "game/fighter/Stickman.h"
#include "game/weapons/Explosive.h"
#include "game/weapons/WeaponTemplates.h"
#include "support/AllocationCounter.h"

namespace {

struct Arena {
    engine::Engine engine;
    std::vector<MyGame::Stickman*> fighters;

    explicit Arena(int pairs, float gap = 3.2f) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        engine::Time::setFixedDeltaTime(1.0f / 60.0f);
        engine::Random::InitState(5);
        MyGame::SandboxScene::LoadProjectSettings();
        MyGame::FighterTemplate::RegisterAll();
        MyGame::WeaponTemplates::RegisterAll();
        MyGame::Managers::GameDataManager::Instance();
        MyGame::SandboxScene::MakeGround(0, 200);
        for (int i = 0; i < pairs; ++i)
            for (int side = 0; side < 2; ++side) {
                auto* o = MyGame::SandboxScene::SpawnFighter(1, i * 24.0f + (side ? gap : -gap) * 0.5f, 0,
                                                             side ? "Enemy" : "Player");
                auto* s = o->GetComponent<MyGame::Stickman>();
                s->weaponIndex = 2;   // sword
                s->MaxHealth = 1e9f;  // the fight goes on for the whole run
                fighters.push_back(s);
            }
        engine.RunFrames(30, 1.0f / 60.0f);
    }

    // `press`: lean towards the other side (they close in and fight); otherwise the swings
    // are symmetric and the fighters stay where they are.
    void Frame(int n, bool press = true) {
        for (size_t i = 0; i < fighters.size(); ++i) {
            const float dir = i % 2 ? -1.0f : 1.0f;
            const float a = n * 0.08f + static_cast<float>(i);
            fighters[i]->hAxis = press ? dir * (0.55f + 0.45f * std::cos(a)) : std::cos(a);
            fighters[i]->vAxis = 0.45f * std::sin(a);
        }
        engine.Tick(1.0f / 60.0f);
    }
};

void BM_SwordFightFrame(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)));
    int n = 0;
    for (int i = 0; i < 120; ++i) arena.Frame(n++);  // warm: effects and pools exist
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount();
        arena.Frame(n++);
        allocs += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
}
BENCHMARK(BM_SwordFightFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// Swords swung out of reach: the steady state of armed fighters, with no contacts between them.
void BM_ArmedSwingFrame(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)), 12);
    int n = 0;
    for (int i = 0; i < 120; ++i) arena.Frame(n++, false);
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount();
        arena.Frame(n++, false);
        allocs += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
}
BENCHMARK(BM_ArmedSwingFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_Blast(benchmark::State& state) {
    Arena arena(1);
    const int loose = static_cast<int>(state.range(0));
    const int enemy = engine::LayerMask::NameToLayer("Enemy");
    for (int i = 0; i < loose; ++i) {
        auto* o = engine::GameObject::Create("Loose");
        o->setLayer(i % 2 ? enemy : 0);
        o->transform()->setPosition({static_cast<float>(i % 40) - 20, 40.0f + static_cast<float>(i / 40), 0});
        o->AddComponent<engine::Rigidbody2D>()->setGravityScale(0);
        o->AddComponent<engine::CircleCollider2D>()->setRadius(0.2f);
    }
    auto* bomb = engine::GameObject::Create("Bomb");
    bomb->transform()->setPosition({0, 45, 0});  // clear of the fighters: no blood spawned
    bomb->AddComponent<engine::Rigidbody2D>()->setIsKinematic(true);
    auto* e = bomb->AddComponent<MyGame::Explosive>();
    e->LayersToInteract = {enemy};
    e->explosionPower = 0;  // measure the sweep, keep the scene still
    e->explosionRadius = 6;
    arena.engine.RunFrames(2, 1.0f / 60.0f);
    e->Explode();  // the gathered list reaches its size
    long allocs = 0, blasts = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount();
        e->Explode();
        allocs += bench::AllocationCount() - before;
        ++blasts;
    }
    state.counters["allocs_per_blast"] = blasts ? static_cast<double>(allocs) / blasts : 0;
}
BENCHMARK(BM_Blast)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
