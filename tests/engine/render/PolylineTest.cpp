/*
 * Checks the triangles that Shapes::Polyline builds for wide lines: joins, closed loops, the miter
 * limit, colours and texture coordinates, caps and degenerate input. Most tests compare the
 * triangle count and the summed area with values worked out by hand. Polyline appends to the
 * buffer it is given, so a buffer is cleared before it is measured again. Curved parts are drawn
 * at a larger scale, because their segment count depends on the size in pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Shapes.h"

using namespace engine;

namespace {
LineStyle Style(float width, LineJoin join = LineJoin::Miter, bool loop = false) {
    LineStyle s;
    s.width = width;
    s.join = join;
    s.loop = loop;
    return s;
}
}  // namespace

TEST(Polyline, StraightLineIsAQuadPerSegment) {
    VertexBuffer b;
    // Without the repeated point, segments of length 4 and 6 remain: two quads, or four triangles,
    // with area 10 * 2 = 20.
    const std::vector<Vector2> pts = {{0, 0}, {4, 0}, {4, 0}, {10, 0}};  // the repeated point is ignored
    Shapes::Polyline(b, pts, Style(2), ShapeParams{});
    EXPECT_EQ(b.triangleCount(), 4);
    EXPECT_NEAR(Shapes::TriangleArea(b), 20, 1e-4f);
}

TEST(Polyline, JoinsCoverTheCorner) {
    // (0,0) -> (10,0) -> (10,10), width 2.
    const std::vector<Vector2> pts = {{0, 0}, {10, 0}, {10, 10}};
    struct Case {
        LineJoin join;
        int triangles;
        float area;  // sum of triangle areas (overlap on the inner side counts twice for bevels)
    };
    // A miter cuts both quads along the corner's diagonal, so each keeps an area of 10 * 2 = 20. A
    // bevel leaves the quads whole and adds one triangle with legs of 1, the half width: 40 + 0.5.
    const Case cases[] = {{LineJoin::Miter, 4, 40}, {LineJoin::Bevel, 5, 40.5f}};
    for (const Case& c : cases) {
        VertexBuffer b;
        Shapes::Polyline(b, pts, Style(2, c.join), ShapeParams{});
        EXPECT_EQ(b.triangleCount(), c.triangles);
        EXPECT_NEAR(Shapes::TriangleArea(b), c.area, 1e-3f);
    }
    // A round join fills the outer corner with a quarter disc: between bevel and miter.
    // Drawn at 100 px per unit so the arc gets enough segments to measure.
    ShapeParams pixels;
    // Scaling by 100 multiplies areas by 100 * 100, which the division by 10000 below undoes.
    pixels.transform = Affine2D::TRS({0, 0}, 0, {100, 100});
    VertexBuffer round;
    Shapes::Polyline(round, pts, Style(2, LineJoin::Round), pixels);
    EXPECT_NEAR(Shapes::TriangleArea(round) / 10000, 40 + Pi / 4, 0.01f);
}

TEST(Polyline, ClosedLoopJoinsTheEnds) {
    const std::vector<Vector2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    VertexBuffer b;
    Shapes::Polyline(b, square, Style(2, LineJoin::Miter, true), ShapeParams{});
    EXPECT_EQ(b.triangleCount(), 8);
    // The outline reaches 1 unit to either side of the square, so its area is the outer 12x12
    // minus the inner 8x8, which is 80.
    EXPECT_NEAR(Shapes::TriangleArea(b), 12 * 12 - 8 * 8, 1e-3f);
}

TEST(Polyline, SharpTurnFallsBackToBevel) {
    // Nearly reversing: a miter would shoot far out; the limit keeps every vertex close.
    const std::vector<Vector2> hairpin = {{0, 0}, {10, 0}, {0, 0.5f}};
    LineStyle s = Style(2);
    // The miter at this corner would be about 40 half widths long, far above the limit of 4. The
    // fifth triangle shows that a bevel was used, and no vertex may lie beyond x = 10 + 4 * 1.
    s.miterLimit = 4;
    VertexBuffer b;
    Shapes::Polyline(b, hairpin, s, ShapeParams{});
    EXPECT_EQ(b.triangleCount(), 5);
    for (const Vertex& v : b.vertices) EXPECT_LT(v.position.x, 10 + 4 * 1.0f + 1e-3f);
}

TEST(Polyline, GradientAndUvsRunAlongTheLength) {
    const std::vector<Vector2> pts = {{0, 0}, {2, 0}, {4, 0}};
    LineStyle s = Style(1);
    s.startColor = Color::red();
    s.endColor = Color::blue();
    s.uvMode = LineUv::Stretch;
    VertexBuffer b;
    Shapes::Polyline(b, pts, s, ShapeParams{});
    EXPECT_EQ(b.vertices.front().color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(b.vertices.back().color, (Color32{0, 0, 255, 255}));
    EXPECT_FLOAT_EQ(b.vertices.front().uv.x, 0);
    EXPECT_FLOAT_EQ(b.vertices.back().uv.x, 1);
    // Stretch maps the whole length to 0..1, so x = 2 of 4 gives 0.5.
    EXPECT_FLOAT_EQ(b.vertices[3].uv.x, 0.5f);  // end of the first segment, half way

    s.uvMode = LineUv::Tile;
    s.tileLength = 0.5f;
    b.Clear();
    Shapes::Polyline(b, pts, s, ShapeParams{});
    // Tile divides the length by the tile length: 4 / 0.5 = 8 repeats.
    EXPECT_FLOAT_EQ(b.vertices.back().uv.x, 8);
}

TEST(Polyline, CapsAndDegenerateInput) {
    const std::vector<Vector2> seg = {{0, 0}, {10, 0}};
    LineStyle s = Style(2);
    s.cap = LineCap::Square;
    VertexBuffer b;
    Shapes::Polyline(b, seg, s, ShapeParams{});
    // A square cap adds half the width at each end: (10 + 2) * 2 = 24.
    EXPECT_NEAR(Shapes::TriangleArea(b), 24, 1e-4f);

    s.cap = LineCap::Round;
    b.Clear();
    ShapeParams pixels;
    pixels.transform = Affine2D::TRS({0, 0}, 0, {100, 100});
    Shapes::Polyline(b, seg, s, pixels);
    // The two round caps together form a full disc of radius 1, hence 20 + Pi; the tolerance is
    // one percent of that disc.
    EXPECT_NEAR(Shapes::TriangleArea(b) / 10000, 20 + Pi, Pi * 0.01f);

    b.Clear();
    // Equal points collapse into one, which has no direction to draw along. This call and the
    // zero-width one below must both leave the shared buffer empty.
    const std::vector<Vector2> one = {{1, 1}, {1, 1}};
    Shapes::Polyline(b, one, Style(2), ShapeParams{});
    Shapes::Polyline(b, seg, Style(0), ShapeParams{});
    EXPECT_TRUE(b.empty());
}
