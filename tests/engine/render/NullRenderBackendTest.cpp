/*
 * Checks the backend that draws nothing but keeps count of what it is given. Submissions are
 * validated against their indices and texture id, then added to the statistics of the frame and to
 * the running totals. The counters are what other tests can rely on, so the expected numbers are
 * worked out from the shapes submitted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Shapes.h"

using namespace engine;

TEST(NullRenderBackend, CountsPerFrameAndInTotal) {
    NullRenderBackend r({1920, 1080});
    EXPECT_EQ(r.ViewSize(), (Vector2{1920, 1080}));
    VertexBuffer b;
    // The ten-segment circle and the square-cornered box together make 12 triangles and 15
    // vertices for each Submit.
    Shapes::Circle(b, {0, 0}, 1, ShapeParams{}, 10);
    Shapes::RoundedBox(b, {0, 0}, {1, 1}, 0, ShapeParams{});

    r.BeginFrame(Color::blue());
    r.Submit(b);
    r.Submit(b);
    Vector2 size = r.DrawText("Привет", TextStyle{20}, {0, 0});
    r.EndFrame();
    // Two submits and one text make three draw calls, but the text adds no triangles or vertices:
    // 2 * 12 = 24.
    EXPECT_EQ(r.FrameStats().drawCalls, 3);
    EXPECT_EQ(r.FrameStats().triangles, 24);
    EXPECT_EQ(r.FrameStats().vertices, 2 * 15);
    EXPECT_EQ(r.FrameStats().textDraws, 1);
    EXPECT_EQ(r.lastClearColor(), Color::blue());
    // Six code points, not twelve bytes.
    EXPECT_FLOAT_EQ(size.x, r.MeasureText("Привет", 20).x);
    // Width depends on the number of code points only, so six Latin letters measure the same as
    // six Cyrillic ones.
    EXPECT_FLOAT_EQ(size.x, r.MeasureText("abcdef", 20).x);

    r.BeginFrame(Color::black());
    // BeginFrame resets the frame's counts, while the totals go on: 24 + 12 = 36 triangles after
    // the second frame.
    EXPECT_EQ(r.FrameStats().drawCalls, 0);
    r.Submit(b);
    r.EndFrame();
    EXPECT_EQ(r.FrameStats().triangles, 12);
    EXPECT_EQ(r.TotalStats().triangles, 36);
    EXPECT_EQ(r.framesPresented(), 2);
}

TEST(NullRenderBackend, DropsAndCountsInvalidSubmissions) {
    NullRenderBackend r;
    VertexBuffer b;
    Shapes::RoundedBox(b, {0, 0}, {1, 1}, 0, ShapeParams{});
    r.BeginFrame(Color::black());
    const std::vector<int> outOfRange = {0, 1, 7};
    // Two indices cannot form a triangle, as the count must be a multiple of three.
    const std::vector<int> notTriangles = {0, 1};
    r.SubmitTriangles(b.vertices, outOfRange);
    r.SubmitTriangles(b.vertices, notTriangles);
    r.Submit(b, 42);  // a texture that was never created
    EXPECT_EQ(r.invalidSubmissions(), 3);
    // Rejected submissions must leave the draw statistics untouched.
    EXPECT_EQ(r.FrameStats().drawCalls, 0);
}

TEST(NullRenderBackend, TexturesLiveUntilDestroyed) {
    NullRenderBackend r;
    Image img(4, 4, {255, 0, 0, 255});
    TextureId t = r.CreateTexture(img);
    ASSERT_NE(t, NoTexture);
    // A zero width yields NoTexture and must not add to the live textures.
    EXPECT_EQ(r.CreateTexture(0, 4, img.pixels.data()), NoTexture);
    EXPECT_EQ(r.liveTextures(), 1);
    VertexBuffer b;
    Shapes::RoundedBox(b, {0, 0}, {1, 1}, 0, ShapeParams{});
    r.Submit(b, t);
    EXPECT_EQ(r.texturedDrawCalls(), 1);
    r.DestroyTexture(t);
    r.DestroyTexture(t);  // twice is harmless
    EXPECT_EQ(r.liveTextures(), 0);
    // The id is dead after destruction, so this submit is dropped. The count of 1 also shows that
    // destroying twice was not recorded as an invalid submission.
    r.Submit(b, t);
    EXPECT_EQ(r.invalidSubmissions(), 1);
}

TEST(NullRenderBackend, ScreenshotFailsWithAMessage) {
    NullRenderBackend r;
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    EXPECT_FALSE(r.SaveScreenshot("/tmp/never.png"));
    // The sink holds a reference to the local lines, so it is removed before the ASSERT below,
    // which could leave the test early.
    Log::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/tmp/never.png"), std::string::npos);
}
