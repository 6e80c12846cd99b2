// Drawing cost of a busy frame: 500 vector shapes and 2,000 particles through the render
// system, on the null backend (tessellation, sorting, batching) and on the SDL backend under
// a real (or virtual) display. Counter frame_us: microseconds per drawn frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/ShapeRenderer.h"
#include "tests/support/XvfbServer.h"

using namespace engine;

namespace {

// Both benchmarks build this same scene, after their engine and render system exist, so their
// figures compare like with like.
void BuildScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 10;
    for (int i = 0; i < 500; ++i) {
        GameObject* o = GameObject::Create("shape");
        // Integer division gives the row: 25 columns by 20 rows, x from -12 to 12 and y from -9 to
        // 8.1. Shape 30 sits in column 5, row 1, at (-7, -8.1).
        o->transform()->setPosition(
            {static_cast<float>(i % 25) - 12, static_cast<float>(i / 25) * 0.9f - 9, 0});
        o->transform()->setRotation(static_cast<float>(i * 7));
        auto* s = o->AddComponent<ShapeRenderer>();
        // Kind cycles by 3 and sorting order by 4, so neighbours differ in both and a pair comes
        // back only after 12 shapes: shape 7 has kind 1 and order 3.
        s->shape = static_cast<ShapeKind>(i % 3);
        s->size = {0.6f, 0.3f + 0.02f * static_cast<float>(i % 10)};
        s->cornerRadius = 0.08f;
        s->sortingOrder = i % 4;
        s->color = Color(0.2f + 0.001f * static_cast<float>(i), 0.5f, 0.8f);
    }
    GameObject* fx = GameObject::Create("particles");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->maxParticles = 2000;
    // With no continuous emission and lifetimes of a million seconds, the single Emit below sets
    // the load, and it stays the same however many frames are run.
    ps->rateOverTime = 0;
    ps->startLifetime = {1e6f, 1e6f};
    ps->startSpeed = {0, 0};
    ps->shapeRadius = 9;
    ps->startSize = {0.08f, 0.15f};
    // Above the shapes' orders, which run from 0 to 3.
    ps->sortingOrder = 10;
    ps->Emit(2000);
}

// Calls DrawFrame directly and never ticks the engine, so no game loop work enters the figure and
// the scene stays still between frames.
void RunFrames(benchmark::State& state, RenderSystem& system) {
    for (int i = 0; i < 3; ++i) system.DrawFrame();  // warm the buffers and the caches
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        system.DrawFrame();
        total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["frame_us"] = total / static_cast<double>(state.iterations());
    // Read after the loop, so these describe the last frame alone, whereas frame_us is a mean over
    // the run.
    state.counters["triangles"] = system.backend().FrameStats().triangles;
    state.counters["draw_calls"] = system.backend().FrameStats().drawCalls;
}

void BM_DrawNullBackend(benchmark::State& state) {
    // Declared before the engine, so it is destroyed after the engine and the render system that
    // draws on it.
    NullRenderBackend backend({1920, 1080});
    Engine engine;
    auto* system = engine.AddSystem(std::make_unique<RenderSystem>(backend));
    BuildScene();
    RunFrames(state, *system);
}
BENCHMARK(BM_DrawNullBackend)->Unit(benchmark::kMicrosecond);

void BM_DrawSdlBackend(benchmark::State& state) {
    sr::test::XvfbServer xvfb;
    std::string reason;
    // Without a display the benchmark reports the reason and returns before its timing loop, and
    // the others still run.
    if (!xvfb.Ensure(&reason)) {
        state.SkipWithError(("skipped: " + reason).c_str());
        return;
    }
    SdlWindowOptions options;
    options.hidden = false;
    auto created = SdlRenderBackend::Create(options);
    if (!created.backend) {
        state.SkipWithError(("skipped: " + created.error).c_str());
        return;
    }
    {
        // The inner block ends the engine and its render system while the window's backend and the
        // display are still alive.
        Engine engine;
        auto* system = engine.AddSystem(std::make_unique<RenderSystem>(*created.backend));
        BuildScene();
        RunFrames(state, *system);
        state.SetLabel(created.backend->driverName());
    }
}
BENCHMARK(BM_DrawSdlBackend)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
