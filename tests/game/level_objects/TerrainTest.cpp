// Terrain pieces from one outline, box rims, and chains of hint lines.
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/level_objects/Ground.h"
#include "game/level_objects/HintLine.h"
#include "game/level_objects/LevelObjectsFixture.h"
#include "game/level_objects/Outline.h"

namespace level_objects_test {
namespace {

using MyGame::Objects::Ground;
using MyGame::Objects::HintLine;

class TerrainTest : public LevelObjectsTest {
  protected:
    // Builds a piece whose outline is the edge collider's point list. Ground is added last, when
    // the components it works with are already on the object; withPolygon leaves out the polygon
    // collider for the test of a piece without one.
    Ground* Piece(std::vector<Vector2> points, bool withPolygon = true) {
        GameObject* o = GameObject::Create("Ground");
        o->setTag("Ground");
        auto* edge = o->AddComponent<engine::EdgeCollider2D>();
        edge->setPoints(std::move(points));
        edge->setEdgeRadius(0.5f);
        if (withPolygon) o->AddComponent<engine::PolygonCollider2D>();
        o->AddComponent<engine::LineRenderer>();
        o->AddComponent<engine::MeshFilter>();
        o->AddComponent<engine::MeshRenderer>()->fill = engine::MeshFill::PatternByUV;
        return o->AddComponent<Ground>();
    }
    // A size mismatch ends this helper before the loop can index past the shorter list. It returns
    // from the helper alone, so the calling test goes on.
    static void ExpectPoints(const std::vector<Vector2>& got, const std::vector<Vector2>& want,
                             const char* what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, 1e-5f) << what << " [" << i << "]";
            EXPECT_NEAR(got[i].y, want[i].y, 1e-5f) << what << " [" << i << "]";
        }
    }
};

TEST_F(TerrainTest, ATrianglePieceFillsOneTriangleWhoseTextureRepeatsEverySevenUnits) {
    Ground* g = Piece({{0, 0}, {10, 0}, {10, 10}});
    Frames(1);
    const auto& mesh = g->GetComponent<engine::MeshFilter>()->mesh;
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->triangles().size(), 3u);
    // Each coordinate is the point divided by 7, with the horizontal one negated: (10, 10) becomes
    // (-10/7, 10/7). The mesh has three indices, which make up its one triangle.
    ExpectPoints(mesh->uv(), {{0, 0}, {-10.0f / 7, 0}, {-10.0f / 7, 10.0f / 7}}, "uv");
    EXPECT_NEAR(g->textureScale, 10.0f / 7, 1e-5f);
    EXPECT_EQ(g->line->positionCount(), 3);
    EXPECT_EQ(g->polyCollider->points().size(), 3u);
    EXPECT_FALSE(g->edgeCollider->enabled()) << "the polygon is the one collision shape";
    EXPECT_GT(g->polyCollider->shapeCount(), 0);

    // The pattern is fixed to local units: a taller piece repeats it more often, not stretched.
    std::vector<Vector2> uv;
    float scale = 0;
    // Calls the calculation directly, without a scene object. A piece 14 wide and 21 high gets
    // 14/7 = 2 repeats across and 21/7 = 3 upwards.
    uv = Ground::TextureCoordinates({{0, 0}, {14, 0}, {14, 21}, {0, 21}}, 7, scale);
    ExpectPoints(uv, {{0, 0}, {-2, 0}, {-2, 3}, {0, 3}}, "tall piece");
}

TEST_F(TerrainTest, ConcavePiecesCollideAndBadOutlinesAreRefusedWithAMessage) {
    // An L: concave, so Box2D gets convex pieces; a ball dropped on its low arm rests on it.
    Ground* l = Piece({{0, 0}, {6, 0}, {6, 1}, {1, 1}, {1, 6}, {0, 6}});
    GameObject* ball = Box("Ball", {4, 3}, {0.5f, 0.5f}, engine::RigidbodyType2D::Dynamic);
    Frames(120);
    // An outline of six corners splits into 6 - 2 = 4 triangles, which is 12 indices.
    EXPECT_EQ(l->GetComponent<engine::MeshFilter>()->mesh->triangles().size(), 12u);
    // The low arm's top is at y = 1 and the ball is half a unit high, so its centre rests at 1.25.
    // It is dropped at x = 4, clear of the upright arm, which ends at x = 1.
    EXPECT_NEAR(ball->transform()->position().y, 1.25f, 0.05f);

    // The sides of the bow tie cross at (2, 2); the other three outlines enclose no area. All four
    // must give the same message.
    struct Case {
        const char* what;
        std::vector<Vector2> points;
    } cases[] = {
        {"bow tie", {{0, 0}, {4, 4}, {4, 0}, {0, 4}}},
        {"collinear", {{0, 0}, {2, 0}, {4, 0}}},
        {"two points", {{0, 0}, {3, 0}}},
        {"repeated", {{1, 1}, {1, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        // The log is emptied for each case, so the message found has to come from this piece and
        // not from an earlier one.
        log.clear();
        Ground* g = Piece(c.points);
        Frames(1);
        EXPECT_TRUE(Logged("crosses itself or encloses no area")) << c.what;
        EXPECT_FALSE(g->GetComponent<engine::MeshFilter>()->mesh) << c.what;
        EXPECT_TRUE(g->edgeCollider->enabled()) << c.what << ": keeps its edge collision";
    }

    // The outline is a valid triangle, so Ground accepts it and switches the edge collider off
    // even though there is no polygon to take over.
    Ground* bare = Piece({{20, 0}, {26, 0}, {26, 2}}, false);
    Frames(1);
    EXPECT_FALSE(bare->edgeCollider->enabled()) << "without a polygon collider it has no collision";
}

TEST_F(TerrainTest, BevellingPullsEachInteriorCornerBackThreeEdgeRadiiAlongBothSides) {
    // With an edge radius of 0.5 each cut is 3 x 0.5 = 1.5 long. The corner (10, 0) is replaced by
    // (8.5, 0) and (10, 1.5), while the two end points stay. In the last case the upright side is
    // cut at both ends and keeps the stretch from 1.5 to 2.5.
    struct Case {
        std::vector<Vector2> in, out;
    } cases[] = {
        {{{0, 0}, {10, 0}}, {{0, 0}, {10, 0}}},
        {{{0, 0}, {10, 0}, {10, 10}}, {{0, 0}, {8.5f, 0}, {10, 1.5f}, {10, 10}}},
        {{{0, 0}, {4, 0}, {4, 4}, {8, 4}}, {{0, 0}, {2.5f, 0}, {4, 1.5f}, {4, 2.5f}, {5.5f, 4}, {8, 4}}},
    };
    for (const Case& c : cases) {
        Ground* g = Piece(c.in);
        // Called directly, with no frame run first. It reads the edge collider's points and leaves
        // the result both in newPoints and in the collider, so both are compared.
        g->AddCornerPoints();
        ExpectPoints(g->newPoints, c.out, "newPoints");
        ExpectPoints(g->edgeCollider->points(), c.out, "edge");
    }
}

TEST_F(TerrainTest, AnOutlineRimsItsBoxWithALineAsWideAsTheEdgeRadius) {
    GameObject* o = GameObject::Create("Crate");
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->setSize({4, 2});
    box->setEdgeRadius(0.2f);
    auto* line = o->AddComponent<engine::LineRenderer>();
    o->AddComponent<MyGame::Objects::Outline>();
    Frames(1);
    ASSERT_EQ(line->positionCount(), 4);
    const Vector2 want[] = {{-2.1f, 1.1f}, {2.1f, 1.1f}, {2.1f, -1.1f}, {-2.1f, -1.1f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(line->GetPosition(i).x, want[i].x, 1e-5f) << i;
        EXPECT_NEAR(line->GetPosition(i).y, want[i].y, 1e-5f) << i;
    }
    EXPECT_FLOAT_EQ(line->width, 0.2f);
}

class HintTest : public LevelObjectsTest {
  protected:
    // Builds one hint as a flat bar 2 units long, with body, collider and line in place before
    // HintLine is added. The hints are spaced 5 units apart by x, so their bars do not touch.
    HintLine* Hint(float x, float timeToShow) {
        GameObject* o = GameObject::Create("Hint");
        o->transform()->setPosition({x, 0, 0});
        o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::PolygonCollider2D>()->setPoints(
            {{-1, -0.1f}, {1, -0.1f}, {1, 0.1f}, {-1, 0.1f}});
        o->AddComponent<engine::LineRenderer>();
        auto* h = o->AddComponent<HintLine>();
        h->timeToShow = timeToShow;
        return h;
    }
    struct Seen {
        bool kinematic, collides, drawn;
        const char* tag;
    };
    static Seen Look(HintLine* h) {
        return {h->body->isKinematic(), h->coll->enabled(), h->line->enabled(),
                h->gameObject()->tag().c_str()};
    }
};

TEST_F(HintTest, HintsGoFromHiddenToShownToDrawnAndEachDrawnHintShowsTheNext) {
    HintLine* a = Hint(0, 0.5f);
    HintLine* b = Hint(5, 1.0f);
    HintLine* c = Hint(10, 0.2f);
    a->nextLine = b;
    b->nextLine = c;
    Frames(1);
    for (HintLine* h : {a, b, c}) {
        EXPECT_EQ(h->state(), HintLine::State::Hidden);
        EXPECT_TRUE(h->body->isKinematic());
        EXPECT_FALSE(h->coll->enabled());
        EXPECT_FALSE(h->line->enabled());
        EXPECT_EQ(h->gameObject()->layer(), 16) << "the project's HintLine layer";
    }
    // Starts the first hint's wait by hand, as no earlier hint leads to it. After 27 frames 0.45
    // of its 0.5 seconds have passed; the next 6 bring it to 0.55.
    a->StartRoutine(a->ShowHintLine());
    Frames(27);
    EXPECT_EQ(a->state(), HintLine::State::Hidden) << "still waiting its half second";
    Frames(6);
    EXPECT_EQ(a->state(), HintLine::State::Shown);
    EXPECT_TRUE(a->coll->enabled());
    EXPECT_TRUE(a->line->enabled());
    EXPECT_TRUE(a->body->isKinematic()) << "a shown hint stands still";

    // The checks that follow run without a frame in between, so the body, tag, layer and texture
    // mode have to change inside the call itself. The call also starts the wait of the next hint:
    // 50 frames are 0.83 of its one second, and 15 more make 1.08.
    a->DrawHintLine();
    EXPECT_FALSE(a->body->isKinematic());
    EXPECT_EQ(a->gameObject()->tag(), "Line");
    EXPECT_EQ(a->gameObject()->layer(), 15) << "the project's Line layer";
    EXPECT_TRUE(a->visible);
    EXPECT_EQ(a->line->textureMode, engine::LineTextureMode::Stretch);
    Frames(50);
    EXPECT_EQ(b->state(), HintLine::State::Hidden) << "the next waits its own second";
    Frames(15);
    EXPECT_EQ(b->state(), HintLine::State::Shown);
    EXPECT_EQ(c->state(), HintLine::State::Hidden) << "only drawing shows the one after";
    EXPECT_LT(a->transform()->position().y, -1) << "a drawn line falls";

    // The last of a chain starts nothing; a hint drawn before it was shown falls unseen.
    c->DrawHintLine();
    EXPECT_FALSE(c->body->isKinematic());
    EXPECT_FALSE(c->coll->enabled());
    EXPECT_FALSE(c->line->enabled());
    Frames(30);
    EXPECT_FALSE(c->coll->enabled());
}

}  // namespace
}  // namespace level_objects_test
