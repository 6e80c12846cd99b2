/*
 * Checks the Shapes functions, which turn circles, boxes, capsules, polygons and lines into
 * triangles in a VertexBuffer. Geometry is appended, three indices per triangle, after each local
 * point has gone through the transform and uv map in ShapeParams. A test therefore clears the
 * buffer between shapes or remembers where its own geometry starts. Triangle counts, areas and
 * vertex values are compared with figures worked out by hand, while two helpers check that indices
 * are in range and that points lie inside an outline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Shapes.h"

using namespace engine;

namespace {

// Even-odd test: casts a ray towards +x and flips `inside` at each edge it crosses, so winding
// does not matter. In the L shape, (0.5, 2) crosses only the edge at x = 1 and is inside; (2, 2)
// has both crossings, x = 0 and x = 1, to its left and is outside.
bool PointInPolygon(Vector2 p, const std::vector<Vector2>& poly) {
    bool inside = false;
    // j trails i by one and starts at the last point, which brings in the closing edge. For an
    // empty outline the subtraction wraps, but the loop body does not run.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        // An edge counts only if its ends fall on different sides of p.y. Horizontal edges drop
        // out here, which also keeps the division below from dividing by zero.
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            inside = !inside;
    }
    return inside;
}

// Indices must form whole triangles and point at existing vertices. An empty buffer passes, so
// callers check counts separately.
bool IndicesValid(const VertexBuffer& b) {
    if (b.indices.size() % 3 != 0) return false;
    for (int i : b.indices)
        if (i < 0 || i >= b.vertexCount()) return false;
    return true;
}

}  // namespace

TEST(Shapes, PrimitiveTriangleCounts) {
    ShapeParams p;
    VertexBuffer b;
    Shapes::Circle(b, {0, 0}, 1, p, 12);
    EXPECT_EQ(b.triangleCount(), 12);
    // One centre vertex plus 12 on the rim: neighbouring triangles share rim vertices and the last
    // one wraps round to the first.
    EXPECT_EQ(b.vertexCount(), 13);

    b.Clear();
    Shapes::RoundedBox(b, {0, 0}, {2, 1}, 0, p);
    EXPECT_EQ(b.triangleCount(), 2);

    b.Clear();
    const std::vector<Vector2> hexagon = {{1, 0},  {0.5f, 0.87f},   {-0.5f, 0.87f},
                                          {-1, 0}, {-0.5f, -0.87f}, {0.5f, -0.87f}};
    Shapes::ConvexPolygon(b, hexagon, p);
    // A convex polygon of n points needs n - 2 triangles, so 6 - 2 = 4.
    EXPECT_EQ(b.triangleCount(), 4);
    EXPECT_TRUE(IndicesValid(b));

    // Degenerate input draws nothing rather than garbage.
    b.Clear();
    // Zero radius, zero width and negative radius go in without a Clear between them, so the one
    // check at the end covers the three.
    Shapes::Circle(b, {0, 0}, 0, p);
    Shapes::RoundedBox(b, {0, 0}, {0, 1}, 0.2f, p);
    Shapes::Capsule(b, {0, 0}, {1, 0}, -1, p);
    EXPECT_TRUE(b.empty());
}

TEST(Shapes, SegmentCountGrowsWithOnScreenSize) {
    // Radius 1 gets the lower bound of 8; the huge radius below must stay within 64.
    EXPECT_EQ(Shapes::SegmentsForRadius(1), 8);
    EXPECT_LT(Shapes::SegmentsForRadius(20), Shapes::SegmentsForRadius(200));
    EXPECT_LE(Shapes::SegmentsForRadius(1e6f), 64);

    // The same world circle gets more segments when the transform magnifies it.
    ShapeParams small, big;
    // Scales by 100, so a circle of radius 1 is 100 units across its radius once transformed. No
    // segment count is passed below, which leaves the choice to the on-screen size.
    big.transform = Affine2D::TRS({0, 0}, 0, {100, 100});
    VertexBuffer a, b;
    Shapes::Circle(a, {0, 0}, 1, small);
    Shapes::Circle(b, {0, 0}, 1, big);
    EXPECT_GT(b.triangleCount(), a.triangleCount());
}

TEST(Shapes, CurvedShapeAreasMatchTheirFormulas) {
    ShapeParams p;
    p.transform = Affine2D::TRS({0, 0}, 0, {100, 100});  // pixels: enough segments for 1% accuracy
    VertexBuffer b;
    Shapes::Circle(b, {0, 0}, 2, p);
    // Areas are measured after the transform. A scale of 100 on both axes multiplies them by
    // 10000, hence the division here and below.
    EXPECT_NEAR(Shapes::TriangleArea(b) / 10000, Pi * 4, Pi * 4 * 0.01f);

    b.Clear();
    Shapes::RoundedBox(b, {1, 1}, {4, 2}, 0.5f, p);
    // The 4 x 2 box loses four corner squares of side 0.5 and regains four quarter circles: 8 - (4
    // - Pi) * 0.25, about 7.79.
    EXPECT_NEAR(Shapes::TriangleArea(b) / 10000, 8 - (4 - Pi) * 0.25f, 0.08f);

    b.Clear();
    Shapes::Capsule(b, {0, 0}, {3, 4}, 1, p);  // length 5
    // A 5 x 2 rectangle plus two half circles of radius 1 gives 10 + Pi, about 13.14.
    EXPECT_NEAR(Shapes::TriangleArea(b) / 10000, Pi + 10, (Pi + 10) * 0.01f);

    // A capsule with both ends together is a circle.
    b.Clear();
    // With no length there is no axis direction to normalise, so this case needs its own check.
    Shapes::Capsule(b, {1, 1}, {1, 1}, 1, p);
    EXPECT_NEAR(Shapes::TriangleArea(b) / 10000, Pi, Pi * 0.01f);
}

TEST(Shapes, TransformAndUvMappingApplyToEveryVertex) {
    ShapeParams p;
    p.transform = Affine2D::TRS({10, 20}, 90, {2, 2});
    p.uv = Affine2D::TRS({0, 0}, 0, {0.5f, 0.5f});
    p.color = Color(1, 0, 0, 0.5f);
    VertexBuffer b;
    Shapes::RoundedBox(b, {0, 0}, {2, 2}, 0, p);
    // Local (1, -1) -> rotated 90 deg CCW -> (1, 1) -> scaled and moved -> (12, 22).
    EXPECT_NEAR(b.vertices[1].position.x, 12, 1e-4f);
    EXPECT_NEAR(b.vertices[1].position.y, 22, 1e-4f);
    // The uv map works on the local position, not the transformed one: (1, -1) * 0.5 = (0.5,
    // -0.5). Index 1 relies on the box emitting its lower right corner second.
    EXPECT_NEAR(b.vertices[1].uv.x, 0.5f, 1e-6f);
    EXPECT_NEAR(b.vertices[1].uv.y, -0.5f, 1e-6f);
    // Alpha 0.5 is 127.5 out of 255 and rounds up to 128.
    EXPECT_EQ(b.vertices[1].color, (Color32{255, 0, 0, 128}));
}

struct PolygonCase {
    const char* name;
    std::vector<Vector2> outline;
    int expectedTriangles;  // n - 2, less where collinear points fall away
};

TEST(Shapes, EarClippingCoversConcavePolygonsExactly) {
    // Both windings of the L appear because callers may pass either. The comb has 12 points but
    // expects 9 triangles, not 10: its four inner corners share y = 1 and can line up once the
    // tooth between them is clipped. The terrain's 10 points give 8, less 1.
    const PolygonCase cases[] = {
        {"L shape", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}, 4},
        {"L shape clockwise", {{0, 3}, {1, 3}, {1, 1}, {4, 1}, {4, 0}, {0, 0}}, 4},
        {"comb",
         {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
         9},
        {"star",
         {{0, 3},
          {0.7f, 1},
          {2.9f, 0.9f},
          {1.1f, -0.4f},
          {1.8f, -2.4f},
          {0, -1.2f},
          {-1.8f, -2.4f},
          {-1.1f, -0.4f},
          {-2.9f, 0.9f},
          {-0.7f, 1}},
         8},
        // Terrain-like outline with a collinear run along the bottom: the middle points add no triangles.
        {"terrain",
         {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {6, 2}, {5, 2.5f}, {4, 1}, {3, 3}, {1, 1.5f}, {0, 2}},
         7},
    };
    for (const PolygonCase& c : cases) {
        SCOPED_TRACE(c.name);
        VertexBuffer b;
        // Triangles from a failed call would be meaningless, so this ends the whole test and the
        // remaining cases do not run.
        ASSERT_TRUE(Shapes::Polygon(b, c.outline, ShapeParams{}));
        EXPECT_TRUE(IndicesValid(b));
        EXPECT_EQ(b.triangleCount(), c.expectedTriangles);
        // The sign of SignedArea depends on winding, so it is dropped before comparing. Either L
        // covers 4 + 2 = 6.
        EXPECT_NEAR(Shapes::TriangleArea(b), std::fabs(Shapes::SignedArea(c.outline)), 1e-4f);
        // Equal area alone would not catch a triangle spanning a notch: every triangle must lie
        // inside, which we sample at its centre and just inside each edge's midpoint.
        for (size_t i = 0; i < b.indices.size(); i += 3) {
            Vector2 v[3];
            for (size_t k = 0; k < 3; ++k) v[k] = b.vertices[static_cast<size_t>(b.indices[i + k])].position;
            EXPECT_GT(std::fabs(Vector2::Cross(v[1] - v[0], v[2] - v[0])), 1e-6f) << "degenerate triangle";
            Vector2 centroid = (v[0] + v[1] + v[2]) / 3.0f;
            EXPECT_TRUE(PointInPolygon(centroid, c.outline)) << "triangle " << i / 3 << " lies outside";
            for (size_t k = 0; k < 3; ++k) {
                Vector2 mid = (v[k] + v[(k + 1) % 3]) * 0.5f;
                // An edge's midpoint may lie right on the outline, where the even-odd test can go
                // either way. Going 95% of the way from the centre stays strictly within the
                // triangle.
                EXPECT_TRUE(PointInPolygon(centroid + (mid - centroid) * 0.95f, c.outline))
                    << "triangle " << i / 3 << " crosses the outline";
            }
        }
    }
}

TEST(Shapes, PolygonRejectsBadOutlinesAndLeavesTheBufferAlone) {
    VertexBuffer b;
    Shapes::Circle(b, {0, 0}, 1, ShapeParams{}, 8);
    // Recorded before the bad calls, so leftovers from a half-finished polygon would show up as a
    // difference.
    const int vertices = b.vertexCount(), triangles = b.triangleCount();
    // The edges cross at (1, 1) and the two halves wind opposite ways, so the signed area cancels
    // to zero.
    const std::vector<Vector2> bowTie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    const std::vector<Vector2> line = {{0, 0}, {1, 1}, {2, 2}};
    const std::vector<Vector2> two = {{0, 0}, {1, 1}};
    EXPECT_FALSE(Shapes::Polygon(b, bowTie, ShapeParams{}));
    EXPECT_FALSE(Shapes::Polygon(b, line, ShapeParams{}));
    EXPECT_FALSE(Shapes::Polygon(b, two, ShapeParams{}));
    EXPECT_EQ(b.vertexCount(), vertices);
    EXPECT_EQ(b.triangleCount(), triangles);
}

TEST(Shapes, ReusedBufferStopsAllocatingOnceWarm) {
    VertexBuffer b;
    const std::vector<Vector2> outline = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    const std::vector<Vector2> line = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    auto frame = [&] {
        // Reuse depends on Clear dropping the contents but keeping the storage.
        b.Clear();
        ShapeParams p;
        Shapes::Circle(b, {0, 0}, 1, p);
        Shapes::Capsule(b, {0, 0}, {0, 2}, 0.3f, p);
        Shapes::Polygon(b, outline, p);
        Shapes::Polyline(b, line, LineStyle{}, p);
    };
    frame();
    // An unchanged data pointer and capacity together show that the vectors did not reallocate in
    // the later frames.
    const Vertex* vData = b.vertices.data();
    const int* iData = b.indices.data();
    const size_t vCap = b.vertices.capacity(), iCap = b.indices.capacity();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(b.vertices.data(), vData);
    EXPECT_EQ(b.indices.data(), iData);
    EXPECT_EQ(b.vertices.capacity(), vCap);
    EXPECT_EQ(b.indices.capacity(), iCap);
}

TEST(Shapes, SplitForTilingKeepsAreaAndPutsEachTriangleInOneTile) {
    // A 3 x 2 box whose uv is its position: six tiles, each cut out of the two triangles.
    ShapeParams p;
    p.transform = Affine2D::TRS({100, 0}, 0, {10, 10});
    p.uv = Affine2D{};  // identity: uv = local position
    VertexBuffer b;
    Shapes::Circle(b, {0, 0}, 1, ShapeParams{}, 8);  // earlier geometry must stay untouched
    // Marks where the box will begin; the split and the area checks work from here on, leaving the
    // circle out.
    const int firstVertex = b.vertexCount(), firstIndex = static_cast<int>(b.indices.size());
    const float circleArea = Shapes::TriangleArea(b);
    Shapes::RoundedBox(b, {1.5f, 1.0f}, {3, 2}, 0, p);
    const float boxArea = Shapes::TriangleArea(b, firstIndex);
    Shapes::SplitForTiling(b, firstVertex, firstIndex);

    EXPECT_TRUE(IndicesValid(b));
    EXPECT_NEAR(Shapes::TriangleArea(b, firstIndex), boxArea, 1e-2f);
    EXPECT_NEAR(Shapes::TriangleArea(b) - Shapes::TriangleArea(b, firstIndex), circleArea, 1e-4f);
    // The 8 triangles of the circle are taken off. The box's diagonal passes through 4 of the 6
    // tiles, giving at least 2 pieces in each, and the other 2 are squares of 2 triangles: 12 at
    // least.
    EXPECT_GE(b.triangleCount() - 8, 12);
    for (size_t i = static_cast<size_t>(firstIndex); i < b.indices.size(); i += 3) {
        // Within one triangle, position/10 - uv (the tile's corner) is the same whole number.
        Vector2 cell;
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = b.vertices[static_cast<size_t>(b.indices[i + static_cast<size_t>(k)])];
            EXPECT_GE(v.uv.x, 0.0f);
            // Exactly 1 is allowed: a vertex on a tile's far edge must keep 1, since wrapping to 0
            // would put it in the next tile.
            EXPECT_LE(v.uv.x, 1.0f);
            EXPECT_GE(v.uv.y, 0.0f);
            EXPECT_LE(v.uv.y, 1.0f);
            // Undoes the transform. Position (122.5, 15) is local (2.25, 1.5); with uv (0.25, 0.5)
            // the difference is the tile corner (2, 1).
            Vector2 local = {(v.position.x - 100) / 10, v.position.y / 10};
            Vector2 c = local - v.uv;
            EXPECT_NEAR(c.x, std::round(c.x), 1e-4f);
            EXPECT_NEAR(c.y, std::round(c.y), 1e-4f);
            if (k == 0) cell = c;
            EXPECT_NEAR(c.x, cell.x, 1e-4f);
            EXPECT_NEAR(c.y, cell.y, 1e-4f);
        }
    }
}
