// The accessibility settings in a match: side outlines mark each side by shape, and a player who
// switched the screen shake off gets none.
#include "MatchFixture.h"
#include "engine/render/ShapeRenderer.h"
#include "game/camera/CameraShake.h"
#include "game/fighter/SideMarker.h"
#include "game/fighter/Stickman.h"

using namespace match_test;

namespace {

// Runs the match without and then with outlines; the first round shows that no marker component
// exists at all, not merely a hidden one.
TEST_F(MatchTest, SideOutlinesMarkEachSideByShapeOnlyWhenAskedFor) {
    for (bool outlines : {false, true}) {
        SCOPED_TRACE(outlines ? "outlines on" : "outlines off");
        UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 6}});
        player->FighterOutlines = outlines;
        Enter(Mode::OnePlayer);
        Frames(2);
        auto* human = logic->Player1Stickman->GetComponent<MyGame::SideMarker>();
        MyGame::SideMarker* ai = nullptr;
        // The AI fighter has no pointer of its own here, so it is found by its tag; empty slots
        // are skipped.
        for (auto& s : logic->stickmen)
            if (s && s->CompareTag("Enemy")) ai = s->GetComponent<MyGame::SideMarker>();
        if (!outlines) {
            EXPECT_EQ(human, nullptr);
            EXPECT_EQ(ai, nullptr);
            continue;
        }
        ASSERT_TRUE(human && ai);
        EXPECT_EQ(human->side, MyGame::SideMarker::Side::First);
        EXPECT_EQ(ai->side, MyGame::SideMarker::Side::Second);
        // A ring (circles) over one side, a triangle (a polygon) over the other: not colour.
        auto kinds = [](MyGame::SideMarker* m) {
            std::vector<engine::ShapeKind> k;
            for (auto* s : m->marker->GetComponents<engine::ShapeRenderer>()) k.push_back(s->shape);
            return k;
        };
        // The counts matter as well as the kinds: three circles make the ring, two polygons the
        // triangle.
        EXPECT_EQ(kinds(human), std::vector<engine::ShapeKind>(3, engine::ShapeKind::Circle));
        EXPECT_EQ(kinds(ai), std::vector<engine::ShapeKind>(2, engine::ShapeKind::Polygon));
        const engine::Vector3 head =
            logic->Player1Stickman->GetComponent<MyGame::Ragdoll>()->Head->transform()->position();
        EXPECT_GT(human->marker->transform()->position().y, head.y) << "over the head";
        // Meant to be fatal at a stroke; the two frames after it give the marker time to hide.
        logic->Player1Stickman->Hit(100000);
        Frames(2);
        EXPECT_FALSE(human->marker->activeSelf()) << "the fallen are not marked";
    }
}

// Shake is called directly, so no blast has to be staged. The round with the switch on proves that
// the call does start a shake; without it the zero in the other round would prove nothing.
TEST_F(MatchTest, WithTheScreenShakeOffABlastShakesNothing) {
    for (bool shake : {true, false}) {
        UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 6}});
        player->ScreenShake = shake;
        Enter(Mode::OnePlayer);
        auto* cam = engine::FindObjectOfType<Utilities::CameraShake>();
        ASSERT_NE(cam, nullptr);
        cam->Shake();
        EXPECT_EQ(cam->curShakeDuration > 0, shake) << (shake ? "shake on" : "shake off");
    }
}

}  // namespace
