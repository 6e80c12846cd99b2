/*
 * Checks how collider outlines become physics shapes. The decomposition tests call DecomposeConvex
 * directly and judge the pieces by area, convexity and vertex count; the others put colliders on
 * objects of the physics fixture and look at them through shape counts, bounds, point queries and
 * balls. Changes to a collider take effect at once, so many checks follow a setter with no frame
 * between. The U outline serves both groups, because its notch tells real pieces from a convex
 * hull.
 */
#include "PhysicsFixture.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace engine;
using namespace physics_test;

namespace {

// Counterclockwise, 6 wide and 3 high, with a notch from x = -2 to 2 above y = 1. The area is 6 +
// 2 + 2 = 10, and the two inward corners at the notch floor force it into several pieces.
const std::vector<Vector2> kU = {{-3, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {-2, 1}, {-2, 3}, {-3, 3}};

std::vector<Vector2> Regular(int n, float r) {
    std::vector<Vector2> p;
    for (int i = 0; i < n; ++i) {
        float a = 2 * Pi * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

TEST(ConvexDecomposition, PiecesAreConvexSmallAndCoverTheOutline) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        size_t minPieces, maxPieces;
    };
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        float a = 2 * Pi * static_cast<float>(i) / 10, r = i % 2 ? 1.0f : 3.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    std::vector<Vector2> clockwiseU(kU.rbegin(), kU.rend());
    std::vector<Vector2> withNoise = {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}};  // collinear + repeat
    // The bounds leave room for different valid cuts. Cutting the 20-gon along diagonals into k
    // pieces gives 20 + 2(k - 1) corners in total, and k pieces hold at most 8k, so 3 is the least
    // that can fit (24 corners).
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
        {"U", kU, 3, 3},
        {"clockwise U", clockwiseU, 3, 3},
        {"20-gon", Regular(20, 2), 3, 4},
        {"star", star, 5, 8},
        {"noisy square", withNoise, 1, 1},
    };
    for (const Case& c : cases) {
        std::vector<ConvexPiece> pieces;
        ASSERT_TRUE(DecomposeConvex(c.outline, 8, pieces)) << c.name;
        EXPECT_GE(pieces.size(), c.minPieces) << c.name;
        EXPECT_LE(pieces.size(), c.maxPieces) << c.name;
        float area = 0;
        for (auto& p : pieces) {
            EXPECT_LE(p.vertices.size(), 8u) << c.name;
            EXPECT_TRUE(IsConvex(p.vertices)) << c.name;
            EXPECT_GT(SignedArea(p.vertices), 0) << c.name;
            area += SignedArea(p.vertices);
        }
        // The sum catches a gap or an overlap between pieces. The fabs is needed because the
        // clockwise U has a signed area of -10 while its pieces come out counterclockwise.
        EXPECT_NEAR(area, std::fabs(SignedArea(c.outline)), 1e-3f) << c.name;
    }
}

TEST(ConvexDecomposition, RejectsBadOutlines) {
    std::vector<ConvexPiece> pieces;
    EXPECT_FALSE(
        DecomposeConvex(std::vector<Vector2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 8, pieces));   // bow tie
    EXPECT_FALSE(DecomposeConvex(std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}}, 8, pieces));  // flat
    EXPECT_FALSE(DecomposeConvex(std::vector<Vector2>{{0, 0}, {1, 1}}, 8, pieces));
    EXPECT_TRUE(pieces.empty());
}

using Shapes = PhysicsTest;

TEST_F(Shapes, BallFallsIntoTheNotchOfAConcavePolygon) {
    GameObject* u = Object("U", {0, 0});
    auto* poly = u->AddComponent<PolygonCollider2D>();
    poly->setPoints(kU);
    EXPECT_EQ(poly->shapeCount(), 3);
    // The notch is 4 wide, so the ball has room to reach the floor and rest with its centre 0.5
    // above it; on a hull lid it would stop near y = 3.5.
    Rigidbody2D* ball = Ball("ball", {0, 6});
    Frames(120);
    // Rests on the notch floor (y = 1), not on a hull lid at y = 3.
    EXPECT_NEAR(ball->position().y, 1.5f, 0.05f);
    EXPECT_NEAR(ball->position().x, 0, 0.05f);
}

TEST_F(Shapes, ARebuiltPolygonFollowsItsOutlineAndOffset) {
    GameObject* u = Object("U", {0, 0});
    auto* poly = u->AddComponent<PolygonCollider2D>();
    poly->setPoints(kU);
    ColliderShapeList first, again;
    poly->BuildShapes(first);
    poly->BuildShapes(again);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(again.size(), first.size()) << "the same outline gives the same pieces";
    for (size_t i = 0; i < first.size(); ++i)
        for (int k = 0; k < first[i].count; ++k) EXPECT_EQ(again[i].vertices[k], first[i].vertices[k]);
    // Moved and reshaped: the pieces follow.
    poly->setOffset({10, 0});
    EXPECT_FALSE(poly->OverlapPoint({0, 0.5f}));
    EXPECT_TRUE(poly->OverlapPoint({10, 0.5f}));
    // The offset of 10 outlives the new outline: the hexagon is centred on (10, 0), while (12.5,
    // 2.5), local (2.5, 2.5), used to lie in the U's right arm.
    poly->setPoints(Regular(6, 1));
    EXPECT_EQ(poly->shapeCount(), 1);
    EXPECT_TRUE(poly->OverlapPoint({10, 0}));
    EXPECT_FALSE(poly->OverlapPoint({12.5f, 2.5f})) << "the U's corner is gone";
}

TEST_F(Shapes, BadPolygonFallsBackToItsHullWithAWarning) {
    std::vector<std::string> lines;
    // The sink refers to the local list, so it has to be taken out again before the list goes out
    // of scope.
    Log::SetSink([&](LogLevel, std::string_view s) { lines.emplace_back(s); });
    GameObject* o = Object("tie", {0, 0});
    auto* poly = o->AddComponent<PolygonCollider2D>();
    poly->setPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    Log::SetSink({});
    EXPECT_EQ(poly->shapeCount(), 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("'tie'"), std::string::npos);
    // The two triangles of the bow tie meet at (1, 1), so this point lies above both, and only the
    // 2 by 2 hull contains it.
    EXPECT_TRUE(poly->OverlapPoint({1, 1.9f}));
}

TEST_F(Shapes, CapsuleIsOnePolygonOfEightVerticesAndScalesWithTheTransform) {
    GameObject* o = Object("capsule", {0, 0});
    o->transform()->setLocalScale({2, 2, 1});
    auto* cap = o->AddComponent<CapsuleCollider2D>();
    cap->setSize({0.5f, 2});
    EXPECT_EQ(cap->shapeCount(), 1);
    // Scaled: radius 0.5, straight half-length 1.5; the octagon is inscribed, so its flat
    // ends sit at sin 60° of the radius (plus Box2D's 0.01 skin).
    const float tip = 1.5f + 0.5f * 0.8660254f + 0.01f;
    Bounds b = cap->bounds();
    EXPECT_NEAR(b.extents.x, 0.51f, 1e-3f);
    EXPECT_NEAR(b.extents.y, tip, 1e-3f);
    cap->setDirection(CapsuleDirection2D::Horizontal);
    cap->setSize({2, 0.5f});
    b = cap->bounds();
    EXPECT_NEAR(b.extents.x, tip, 1e-3f);
    EXPECT_NEAR(b.extents.y, 0.51f, 1e-3f);
    cap->setSize({2, 2});  // no straight part: a circle
    EXPECT_EQ(cap->shapeCount(), 1);
    EXPECT_NEAR(cap->ClosestPoint({5, 0}).x, 2, 1e-3f);
}

TEST_F(Shapes, EdgeChainWithRadiusHoldsABallOnBothSides) {
    GameObject* o = Object("edge", {0, 0});
    auto* edge = o->AddComponent<EdgeCollider2D>();
    edge->setPoints({{-5, 0}, {-1, 0}, {0, 0.5f}, {5, 0}});
    EXPECT_EQ(edge->shapeCount(), 3);
    Rigidbody2D* above = Ball("above", {-0.1f, 3});
    Frames(60);
    EXPECT_GT(above->position().y, 0.5f);
    edge->setEdgeRadius(0.25f);
    EXPECT_EQ(edge->shapeCount(), 3);
    // The chain is 0.2 high at x = 3, and the radius brings its underside near -0.05; a ball that
    // got through would have risen well above zero.
    Rigidbody2D* rising = Ball("rising", {3, -2});
    rising->setGravityScale(-1);  // pushes up against the underside
    Frames(60);
    EXPECT_LT(rising->position().y, 0);
    EXPECT_NEAR(edge->ClosestPoint({-2.5f, 3}).y, 0.25f, 0.01f);  // rounded by the radius
}

TEST_F(Shapes, DisablingAColliderRemovesItsShapesAndEnablingRecreatesThem) {
    BoxCollider2D* ground = Ground("ground", -5, 5, 0);
    Rigidbody2D* ball = Ball("ball", {0, 0.5f});
    Frames(10);
    ground->setEnabled(false);
    EXPECT_EQ(ground->shapeCount(), 0);
    // No frame runs between the switch and the query, so the shape has to be gone at once, not at
    // the next step.
    EXPECT_EQ(Physics2D::OverlapPoint({0, -0.5f}), nullptr);
    Frames(10);
    EXPECT_LT(ball->position().y, 0.4f);
    ground->setEnabled(true);
    EXPECT_EQ(ground->shapeCount(), 1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, -0.5f}), ground);
}

}  // namespace
