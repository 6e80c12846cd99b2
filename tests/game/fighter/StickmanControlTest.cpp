// The control law frame by frame: jump charge threshold, hand IK switching, facing, the
// passive case and an empty super jump.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/FighterWorld.h"
#include "game/fighter/Hinge2DIkSolver.h"
#include "game/fighter/StickmanAnimator.h"

using fighter_test::FighterWorld;
using MyGame::Stickman;

TEST(StickmanControl, JumpChargeStartsAtHalfStickUp) {
    FighterWorld w;
    Stickman* s = w.Spawn();
    // Lets the fighter settle before the stick is touched.
    w.Frames(20);
    // Just under the threshold; three frames would be enough to show any charge building up.
    s->vAxis = 0.49f;
    w.Frames(3);
    EXPECT_FLOAT_EQ(s->joystickUpTime, 0);
    EXPECT_FALSE(s->jumpBar->gameObject()->activeSelf());
    s->vAxis = 0.5f;
    w.Frames(3);
    // The charge grows by the frame time: three frames at 1/60 give 0.05 seconds, and the bar
    // shows the same number.
    EXPECT_NEAR(s->joystickUpTime, 3.0f / 60.0f, 1e-6f);
    EXPECT_TRUE(s->jumpBar->gameObject()->activeSelf());
    EXPECT_NEAR(s->jumpBar->CurrentValue(), 3.0f / 60.0f, 1e-6f);
    EXPECT_EQ(s->upForce, engine::Vector2(0, s->jumpForce));
    // Falling below the threshold drops the charge, the upward force and the bar within a single
    // frame.
    s->vAxis = 0.2f;
    w.Frames(1);
    EXPECT_FLOAT_EQ(s->joystickUpTime, 0);
    EXPECT_EQ(s->upForce, engine::Vector2(0, 0));
    EXPECT_FALSE(s->jumpBar->gameObject()->activeSelf());
}

TEST(StickmanControl, HandTargetsFollowTheStickAndCentredStickSwitchesTheHandOff) {
    FighterWorld w;
    Stickman* s = w.Spawn();
    w.Frames(5);
    // Nothing has moved the stick since the spawn, so both axes are still zero.
    EXPECT_FALSE(s->rightHandSolver->active);
    EXPECT_FLOAT_EQ(s->rightHandSolver->force(), 0);
    EXPECT_EQ(s->PointsRoot->transform()->localScale().x, 1.0f) << "a centred stick faces right";

    s->hAxis = 0;
    // A deflection too small to charge a jump and pointing down still switches the hand on.
    s->vAxis = -0.3f;
    w.Frames(1);
    EXPECT_TRUE(s->rightHandSolver->active);
    EXPECT_FLOAT_EQ(s->rightHandSolver->force(), s->handRotatonForce);
    // Placed from the fighter's position during the frame's update; the drawn pose has moved
    // on by a hair since (the physics step and interpolation).
    engine::Vector3 p = s->transform()->position();
    engine::Vector3 r = s->RightHandTarget->transform()->position();
    EXPECT_NEAR(r.x, p.x, 0.02f);
    // Both hand targets sit 2.4 below the body, although the stick is only 0.3 down.
    EXPECT_NEAR(r.y, p.y - 2.4f, 0.02f);
    engine::Vector3 l = s->LeftHandTarget->transform()->position();
    EXPECT_NEAR(l.y, p.y - 2.4f, 0.02f);
}

TEST(StickmanControl, PassiveFighterOnlyStandsUp) {
    FighterWorld w;
    Stickman* s = w.Spawn();
    w.Frames(10);
    auto* anim = s->GetComponent<MyGame::StickmanAnimator>();
    // The fighter must really be walking first, or the later check that walking stops would prove
    // nothing.
    s->hAxis = 1;
    w.Frames(10);
    EXPECT_TRUE(anim->Walking());
    // hAxis stays at 1 from here on, so a passive fighter that still listened to the stick would
    // drift away during the two seconds below.
    s->SetActive(false);
    w.Frames(1);
    EXPECT_FALSE(anim->Walking());
    EXPECT_FLOAT_EQ(anim->WalkSpeed(), 0);
    const float x = s->transform()->position().x;
    w.Frames(120);
    EXPECT_LT(std::fabs(s->transform()->position().x - x), 1.0f) << "no side force while passive";
}

TEST(StickmanControl, SuperJumpWithoutChargesDoesNothing) {
    FighterWorld w;
    Stickman* s = w.Spawn();
    w.Frames(30);
    s->superJumpsCount = 0;
    // No frame runs between this reading and the check, so the velocities can be compared exactly.
    engine::Vector2 v = s->stickBody->velocity();
    s->SuperJump();
    EXPECT_EQ(s->superJumpsCount, 0);
    EXPECT_EQ(s->stickBody->velocity(), v);

    s->superJumpsCount = 1;
    // Full right stick gives the jump its sideways part, a quarter of the upward one.
    s->hAxis = 1;
    s->SuperJump();
    EXPECT_EQ(s->superJumpsCount, 0);
    // (hAxis * 0.25, 1) * jumpForce * 1.75 from a standstill of the main body.
    engine::Vector2 expected = engine::Vector2(13.125f, 52.5f) / s->stickBody->mass();
    // Read straight after the call: the impulse changes the velocity at once, by its size divided
    // by the mass, before gravity or drag can act.
    EXPECT_NEAR(s->stickBody->velocity().x, expected.x, 1e-3f);
    EXPECT_NEAR(s->stickBody->velocity().y, expected.y, 1e-3f);
    // Slightly more than one second at sixty frames a second.
    w.Frames(62);
    EXPECT_EQ(s->superJumpsCount, 1) << "one is back after the reload";
}
