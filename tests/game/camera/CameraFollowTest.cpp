/*
 * Tests the component that makes the main camera follow a fighter, look ahead of its movement and
 * zoom with the distance to the others. A test places bare fighters, gives the component a target,
 * switches it on and runs frames of fixed length. It then compares the camera's position and size,
 * and often the component's own fields, with worked-out values. The order of those calls matters,
 * because switching on is the moment the list of fighters is gathered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/camera/Camera2DFollow.h"
#include "game/core/GameDataManager.h"
#include "game/fighter/Stickman.h"

using engine::Vector2;
using engine::Vector3;
using MyGame::Camera2DFollow;
using MyGame::Stickman;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A main camera at (0, 0, -10) with a follow component, and bare fighters (Center = own object).
class CameraFollowTest : public ::testing::Test {
  protected:
    engine::Engine engine;
    engine::Camera* cam = nullptr;
    Camera2DFollow* follow = nullptr;

    void SetUp() override {
        // The scale is set through a static call and not on the engine member, so it is fixed here
        // to make 60 frames one second whatever ran before.
        engine::Time::setTimeScale(1);
        auto* o = engine::GameObject::Create("Main Camera");
        o->transform()->setPosition({0, 0, -10});
        cam = o->AddComponent<engine::Camera>();
        // The zoom tests start their sums from this size.
        cam->orthographicSize = 5;
        follow = o->AddComponent<Camera2DFollow>();
    }
    // The tag decides who counts in a two-player match, so a fighter made without one is treated
    // as a player's.
    Stickman* Fighter(Vector2 at, const char* tag = "Player") {
        auto* o = engine::GameObject::Create("Fighter");
        o->setTag(tag);
        o->transform()->setPosition(at);
        auto* s = o->AddComponent<Stickman>();
        s->Center = o;
        return s;
    }
    void Frame(int n = 1) { engine.RunFrames(n, kFrame); }
    Vector3 CameraPosition() const { return cam->transform()->position(); }
};

TEST_F(CameraFollowTest, TakesItsDepthAtCreationAndIdlesUntilSwitchedOn) {
    EXPECT_EQ(follow->m_OffsetZ, -10);
    EXPECT_EQ(follow->m_LastTargetPosition, Vector3(0, 0, -10));
    EXPECT_EQ(follow->cam.get(), cam);
    Stickman* player = Fighter({5, 0});
    follow->SetTarget(player->transform());
    // Half a second with a target but not switched on: neither position nor size may change.
    Frame(30);
    EXPECT_EQ(CameraPosition(), Vector3(0, 0, -10));
    EXPECT_EQ(cam->orthographicSize, 5);

    follow->SetActive(true);
    Frame(30);
    EXPECT_GT(CameraPosition().x, 0.5f);
    EXPECT_EQ(CameraPosition().z, -10) << "the depth is kept";
}

TEST_F(CameraFollowTest, LookAheadSwitchesOnPastTheThreshold) {
    struct Case {
        float targetX;
        float lookAhead;
    };
    // The look-ahead depends on how far the target moved along x in one frame. A step of 0.2 is
    // past the threshold and gives the full distance of 3 with the sign of the movement; a step of
    // 0.1 is not and gives none.
    for (Case c : {Case{0.2f, 3}, Case{-0.2f, -3}, Case{0.1f, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.targetX);
        cam->transform()->setPosition({0, 0, -10});
        // The camera and the follow state are put back by hand, since the cases share one
        // component and a leftover look-ahead or velocity would leak into the next. The last
        // target position has to be the origin for targetX to be the step.
        follow->m_LookAheadPos = {};
        follow->m_CurrentVelocity = {};
        follow->m_LastTargetPosition = {0, 0, -10};
        Stickman* player = Fighter({c.targetX, 0});
        follow->SetTarget(player->transform());
        follow->SetActive(true);
        Frame();
        EXPECT_EQ(follow->m_LookAheadPos, Vector3(c.lookAhead, 0, 0));
        // Removed at once rather than at a later frame, so the next case does not gather this
        // fighter when it switches on.
        engine::DestroyImmediate(player->gameObject());
    }
}

TEST_F(CameraFollowTest, LookAheadDecaysAtItsReturnSpeedWhileTheTargetStaysPut) {
    follow->damping = 1e6f;  // keep the camera still, so only the decay acts
    Stickman* player = Fighter({0, 0});
    follow->SetTarget(player->transform());
    follow->SetActive(true);
    follow->m_LookAheadPos = {3, 0, 0};
    Frame(60);
    // One second takes 0.5 off the look-ahead, 3 to 2.5.
    EXPECT_NEAR(follow->m_LookAheadPos.x, 2.5f, 1e-3f);
    // The remaining 2.5 needs five seconds. The sixth would carry it to -0.5 if the decay did not
    // stop at zero.
    Frame(60 * 6);
    EXPECT_EQ(follow->m_LookAheadPos, Vector3(0, 0, 0)) << "stops at zero, never past it";
}

TEST_F(CameraFollowTest, FollowsTheTargetWithCriticallyDampedSmoothing) {
    // Offset only in y, so the look-ahead along x stays out of it and x must remain 0.
    Stickman* player = Fighter({0, 4});
    follow->SetTarget(player->transform());
    follow->SetActive(true);
    float previous = CameraPosition().y;
    // Each frame is checked, not just the end, because an overshoot that settled again within the
    // ten seconds would otherwise go unseen.
    for (int i = 0; i < 600; ++i) {
        Frame();
        ASSERT_GE(CameraPosition().y, previous - 1e-5f) << "a critically damped move never swings back";
        ASSERT_LE(CameraPosition().y, 4 + 1e-4f);
        previous = CameraPosition().y;
    }
    EXPECT_NEAR(CameraPosition().y, 4, 1e-3f);
    EXPECT_NEAR(CameraPosition().x, 0, 1e-3f);
}

TEST_F(CameraFollowTest, ZoomFollowsTheSpreadOfTheOtherLivingFighters) {
    Stickman* player = Fighter({0, 0});
    Stickman* far = Fighter({60, 0}, "Enemy");
    follow->SetTarget(player->transform());
    follow->SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(follow->maxDistance, 60);
    // The wanted size is a tenth of the spread, 60 / 10 = 6, kept between the smallest and largest
    // sizes.
    EXPECT_FLOAT_EQ(follow->curOrthoSize, 6);
    EXPECT_NEAR(cam->orthographicSize, 5 + (6 - 5) * kFrame, 1e-5f) << "lerp by frame time x ZoomSpeed";
    // Each frame closes 1/60 of the remaining gap, so after 600 frames the gap of 1 has shrunk to
    // about 0.00004.
    Frame(600);
    EXPECT_NEAR(cam->orthographicSize, 6, 1e-3f);

    // Spread beyond the largest size: limited, unless the largest size is infinite.
    far->transform()->setPosition({200, 0});
    Frame(900);
    // A spread of 200 asks for size 20, but the largest size holds it at 10.
    EXPECT_NEAR(cam->orthographicSize, 10, 1e-3f);
    follow->maxOrthoSize = INFINITY;
    Frame(1200);
    EXPECT_NEAR(cam->orthographicSize, 20, 1e-2f);

    // The other fighter dead: spread 0, down to the smallest size.
    far->IsAlive(false);
    Frame(1200);
    EXPECT_EQ(follow->maxDistance, 0);
    EXPECT_NEAR(cam->orthographicSize, 4, 1e-2f);
}

// The spread leaves out the fighter being followed, whichever one that is now.
TEST_F(CameraFollowTest, ANewTargetIsLeftOutOfTheSpreadInsteadOfTheOldOne) {
    // Seen from a, the others are 50 and 20 away; seen from b, 50 and 30. The farthest one sets
    // the spread.
    Stickman* a = Fighter({0, 0});
    Stickman* b = Fighter({50, 0}, "Enemy");
    Fighter({20, 0}, "Enemy");
    follow->SetTarget(a->transform());
    follow->SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(follow->maxDistance, 50);
    // Changed without switching on again: the gathered list stays the same, and who is left out is
    // decided as the frame runs.
    follow->SetTarget(b->transform());
    Frame();
    EXPECT_FLOAT_EQ(follow->maxDistance, 50) << "a counts from b (leaving a out instead would give 30)";
}

TEST_F(CameraFollowTest, InATwoPlayerMatchTheAiFightersDoNotWidenTheView) {
    auto* settings =
        engine::GameObject::Create("Settings")->AddComponent<MyGame::Managers::GameDataManager>();
    // The fighter tagged Enemy stands farther away than the second player, 30 against 20, so the
    // spread shows which of them was counted.
    Stickman* player = Fighter({0, 0});
    Fighter({30, 0}, "Enemy");
    Fighter({0, 20}, "Player");
    follow->SetTarget(player->transform());
    follow->SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(follow->maxDistance, 30);
    // Takes effect at the next frame with the component still switched on, so the setting is read
    // again while it runs.
    settings->twoPlayers = true;
    Frame();
    EXPECT_FLOAT_EQ(follow->maxDistance, 20);
}

TEST_F(CameraFollowTest, WithZoomInOffItAimsAtTheLargestSize) {
    Stickman* player = Fighter({0, 0});
    // A spread of 10 would normally ask for size 1 and be raised to the smallest, 4. Reaching 10
    // therefore shows that the spread is ignored.
    Fighter({10, 0});
    follow->ZoomIn = false;
    follow->SetTarget(player->transform());
    follow->SetActive(true);
    Frame(900);
    EXPECT_EQ(follow->curOrthoSize, 10);
    EXPECT_NEAR(cam->orthographicSize, 10, 1e-3f);
}

TEST_F(CameraFollowTest, SnapshotOfFightersIsTakenWhenSwitchedOn) {
    Stickman* player = Fighter({0, 0});
    follow->SetTarget(player->transform());
    follow->SetActive(true);
    Fighter({50, 0});  // made after the snapshot: not counted
    Frame();
    // The list holds the followed fighter itself, which is left out of the spread, so the distance
    // is 0.
    EXPECT_EQ(follow->stickmen.size(), 1u);
    EXPECT_EQ(follow->maxDistance, 0);
}

TEST_F(CameraFollowTest, WithoutATargetItStopsButKeepsRecordingItsOwnPosition) {
    Stickman* player = Fighter({3, 0});
    follow->SetTarget(player->transform());
    follow->SetActive(true);
    Frame(20);
    follow->SetTarget(nullptr);
    // Taken after the target is cleared: the zoom may be partway to its goal, and it has to freeze
    // at that value.
    const float size = cam->orthographicSize;
    cam->transform()->setPosition({7, 1, -10});  // a tween moves it (the match's close-up)
    Frame(20);
    EXPECT_EQ(CameraPosition(), Vector3(7, 1, -10));
    EXPECT_EQ(cam->orthographicSize, size);
    // The camera's own position, depth included, is stored while there is no target, so a later
    // target is measured from where the camera was left.
    EXPECT_EQ(follow->m_LastTargetPosition, Vector3(7, 1, -10));

    // A destroyed target reads as none too.
    follow->SetTarget(player->transform());
    engine::Destroy(player->gameObject());
    // Gives the destruction frames in which to take effect while the component still refers to the
    // fighter.
    Frame(5);
    EXPECT_EQ(follow->target(), nullptr);
}

}  // namespace
