/*
 * Drives a TrailRenderer by moving its object and ticking the engine, then looks at the stored
 * points or the captured vertices. Points run from the oldest at index 0 to the newest, and
 * position must be set before the tick that samples it. Lifetimes are chosen against the frame
 * length so that points expire only where a test wants them to.
 */
#include <gtest/gtest.h>

#include "RenderSceneFixture.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using render_test::RenderScene;

namespace {
constexpr float kDt = 1.0f / 60.0f;
}

TEST_F(RenderScene, TrailFollowsFadesAndClears) {
    auto* trail = Make<TrailRenderer>("blade");
    trail->time = 0.25f;
    trail->minVertexDistance = 0.05f;
    // Steps of 0.1 exceed the minimum distance of 0.05, so each frame adds a point. Ten frames
    // take 0.17 s, under the 0.25 s lifetime, so the first is still there.
    for (int i = 0; i < 10; ++i) {
        trail->transform()->setPosition({i * 0.1f, 0, 0});
        engine.Tick(kDt);
    }
    EXPECT_EQ(trail->pointCount(), 10);
    EXPECT_EQ(trail->GetPoint(0), (Vector2{0, 0}));
    EXPECT_GT(backend.FrameStats().triangles, 0);

    // Standing still: no new points, the old ones expire after `time`.
    for (int i = 0; i < 30; ++i) engine.Tick(kDt);
    EXPECT_LE(trail->pointCount(), 1);

    trail->transform()->setPosition({5, 0, 0});
    engine.Tick(kDt);
    trail->Clear();
    EXPECT_EQ(trail->pointCount(), 0);
    // After a clear (a teleport), the trail restarts where the object is: no streak across.
    trail->transform()->setPosition({-5, 0, 0});
    engine.Tick(kDt);
    EXPECT_EQ(trail->pointCount(), 1);
    EXPECT_EQ(trail->GetPoint(0), (Vector2{-5, 0}));
}

TEST_F(RenderScene, TrailStopsEmittingAndRespectsItsCapacity) {
    auto* trail = Make<TrailRenderer>("t");
    trail->time = 100;
    trail->maxPoints = 16;
    for (int i = 0; i < 40; ++i) {
        trail->transform()->setPosition({i * 1.0f, 0, 0});
        engine.Tick(kDt);
    }
    // Of the 40 points at x = 0 to 39, the last 16 survive: 24 to 39.
    EXPECT_EQ(trail->pointCount(), 16);
    EXPECT_EQ(trail->GetPoint(0), (Vector2{24, 0}));  // the oldest kept
    for (int i = 0; i < 16; ++i) EXPECT_EQ(trail->GetPoint(i).x, 24.0f + i) << "in order across the wrap";

    // With emission off the jump to 100 adds nothing, and the 100 s lifetime keeps the old points,
    // so the newest stays at 39.
    trail->emitting = false;
    trail->transform()->setPosition({100, 0, 0});
    engine.Tick(kDt);
    EXPECT_EQ(trail->pointCount(), 16);
    EXPECT_EQ(trail->GetPoint(15), (Vector2{39, 0}));
}

TEST_F(RenderScene, TrailNarrowsTowardsTheTail) {
    auto* trail = Make<TrailRenderer>("t");
    trail->time = 10;
    trail->startWidth = 1;
    trail->endWidth = 0;
    for (int i = 0; i < 3; ++i) {
        trail->transform()->setPosition({i * 1.0f, 0, 0});
        engine.Tick(kDt);
    }
    const auto& v = backend.capturedVertices();
    ASSERT_FALSE(v.empty());
    float tailHeight = 0, headHeight = 0;
    for (const Vertex& x : v) {
        // The world origin lands on pixel (640, 360) at 72 pixels a unit. The tail is at x = 640
        // and the head, 2 units on, at 640 + 144; a head width of 1 reaches 36 pixels either side.
        float h = std::fabs(x.position.y - 360);
        if (std::fabs(x.position.x - 640) < 0.5f) tailHeight = std::max(tailHeight, h);
        if (std::fabs(x.position.x - (640 + 144)) < 0.5f) headHeight = std::max(headHeight, h);
    }
    EXPECT_NEAR(tailHeight, 0, 1e-3f);
    EXPECT_NEAR(headHeight, 36, 1e-3f);
}
