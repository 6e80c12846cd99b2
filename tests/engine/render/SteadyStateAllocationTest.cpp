// Drawing a busy scene must not touch the heap once everything has warmed up.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "RenderSceneFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using render_test::RenderScene;

// Fills the scene with each kind of renderer, warms it up, then counts heap allocations over 120
// moving frames and expects none.
TEST_F(RenderScene, SteadyStateFramesAllocateNothing) {
    if (!render_test::AllocationCountingAvailable())
        GTEST_SKIP() << "allocation counting is off under AddressSanitizer";
    for (int i = 0; i < 40; ++i) {
        auto* s = Make<ShapeRenderer>(std::string("shape").append(std::to_string(i)), {i * 0.2f - 4, 1, 0});
        // Cycles through the first three shape kinds, while the orders below repeat 0 to 4, so
        // creation order differs from sorting order.
        s->shape = static_cast<ShapeKind>(i % 3);
        s->sortingOrder = i % 5;
    }
    auto* poly = Make<ShapeRenderer>("poly");
    poly->shape = ShapeKind::Polygon;
    // The point (1, 1) cuts a notch, making the outline concave.
    poly->setPoints({{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}});
    auto* line = Make<LineRenderer>("line");
    line->SetPositions({{-3, -2, 0}, {0, -1, 0}, {3, -2, 0}});
    line->join = LineJoin::Round;
    auto* filter = Make<MeshFilter>("ground", {0, -3, 0});
    filter->mesh = std::make_shared<Mesh>();
    filter->mesh->SetPolygon(std::vector<Vector2>{{-6, -1}, {6, -1}, {6, 0}, {0, 1}, {-6, 0}});
    filter->gameObject()->AddComponent<MeshRenderer>()->fill = MeshFill::TiledPattern;
    auto* sparks = Make<ParticleSystem>("sparks");
    sparks->rateOverTime = 300;
    sparks->gravityModifier = 1;
    sparks->maxParticles = 500;
    sparks->bursts = {{0.1f, 50}};
    sparks->duration = 1;
    auto* trail = Make<TrailRenderer>("trail");
    auto* text = Make<TextMesh>("text", {0, 3, 0});
    text->text = "Раунд 1";

    float x = 0;
    auto frame = [&] {
        x += 0.05f;
        // Keeps the trail moving, so points are added and expire during the counted frames too.
        trail->transform()->setPosition({std::sin(x) * 3, 0, 0});
        engine.Tick(1.0f / 60.0f);
    };
    // 180 frames are 3 s, three times the sparks' duration of 1 s, so their burst and restart fall
    // inside the warm-up.
    for (int i = 0; i < 180; ++i) frame();  // warm up: buffers, particle storage, trail ring

    render_test::StartCountingAllocations();
    // No assertion belongs inside this loop: anything the test itself allocated would be counted
    // as well.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(render_test::StopCountingAllocations(), 0);
    // These lower bounds show the scene was really busy; an empty one would pass the zero check
    // for nothing.
    EXPECT_GT(sparks->particleCount(), 100);
    EXPECT_GT(trail->pointCount(), 5);
    EXPECT_GT(backend.FrameStats().triangles, 1000);

    // The counter itself works.
    render_test::StartCountingAllocations();
    // Calls the allocation function directly, because a compiler may remove a new-expression whose
    // result is unused.
    void* p = ::operator new(64);
    long counted = render_test::StopCountingAllocations();
    ::operator delete(p);
    EXPECT_EQ(counted, 1);
}
