/*
 * Runs a bare AI fighter frame by frame in a headless engine and checks when it decides, how it
 * sets its axes and whom it picks. The tests wait for decisionCount to rise, then compare two
 * layers: hTargetAxis and vTargetAxis, which a decision sets at once, and the Stickman's hAxis and
 * vAxis, which tweens bring there over later frames. Reading the second layer therefore needs
 * extra frames after the decision. One engine serves a whole test, so tests that loop over cases
 * destroy their fighters and boxes at the end of each round; a leftover "Player" would otherwise
 * be a target in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AiFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelManager.h"

using engine::Vector2;
using MyGame::EnemyController;

namespace {

class EnemyControllerTest : public ai_test::AiFixture {
  protected:
    // Scaled times of the next `count` decisions.
    std::vector<double> DecisionTimes(const EnemyController* ai, int count) {
        std::vector<double> times;
        // Starts from the current count, so decisions made before the call are not recorded.
        int seen = ai->decisionCount();
        while (static_cast<int>(times.size()) < count) {
            Frame();
            if (ai->decisionCount() != seen) {
                EXPECT_EQ(ai->decisionCount(), seen + 1) << "two decisions in one frame";
                seen = ai->decisionCount();
                times.push_back(engine::Time::time());
            }
            // Bounds the loop on the engine's clock, not on time since the call. The result is
            // then shorter than `count`, which the caller has to check.
            if (engine::Time::time() > 600) break;
        }
        return times;
    }
    // Runs to the first decision and the axis tweens it starts.
    void RunFirstAction(const EnemyController* ai) {
        // A failed ASSERT leaves just this helper; the calling test carries on with its own
        // checks.
        ASSERT_GT(FramesUntil([&] { return ai->decisionCount() > 0; }), 0);
        // 50 frames are about 0.83 s: longer than the tweens, yet shorter than the smallest level
        // 1 pause of 0.9 s, so no second decision changes the axes in between.
        Frame(50);  // the tweens take at most 0.75 s
    }
};

TEST_F(EnemyControllerTest, FirstDecisionAfterMaxDelayThenPausesDividedByTheLevel) {
    struct Case {
        int level;
        double minGap, maxGap;
    };
    // The pause range is divided by the level: 0.9 to 1.2 s at level 1 becomes 0.09 to 0.12 s at
    // level 10. The wait before the first decision stays 3 s at both.
    for (Case c : {Case{1, 0.9, 1.2}, Case{10, 0.09, 0.12}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        MakeFighter("Player", "Player", {20, 0});
        EnemyController* ai = MakeAi({0, 0}, c.level);
        // The clock is read after one frame, so the 3 s are measured from a controller that has
        // already run.
        Frame();
        const double start = engine::Time::time();
        // 41 decisions give 40 gaps to judge the range by.
        std::vector<double> t = DecisionTimes(ai, 41);
        ASSERT_EQ(t.size(), 41u);
        EXPECT_NEAR(t[0] - start, 3.0, kFrame + 1e-4);
        double lo = 1e9, hi = 0;
        for (size_t i = 1; i < t.size(); ++i) {
            const double gap = t[i] - t[i - 1];
            lo = std::min(lo, gap);
            hi = std::max(hi, gap);
        }
        // A wait ends on the first frame at or after its time: up to one frame late.
        EXPECT_GE(lo, c.minGap - 1e-4);
        EXPECT_LE(hi, c.maxGap + kFrame + 1e-4);
        // Level 1 must spread by more than 0.09 s and level 10 by more than 0.009 s. Gaps are
        // whole frames, so at level 10 two different frame counts are enough.
        EXPECT_GT(hi - lo, (c.maxGap - c.minGap) * 0.3) << "pauses are random, not fixed";
        engine::DestroyImmediate(ai->gameObject());
        engine::DestroyImmediate(engine::GameObject::FindWithTag("Player"));
    }
}

// The target lies at (20, 1). Only the height is clamped in `dir`, giving (20, 0.5); the
// horizontal axis is then limited to 1. The distance comes from the unclamped offset, about 20.02.
TEST_F(EnemyControllerTest, SteersAtTheTargetWithClampedAxes) {
    MakeFighter("Player", "Player", {20, 1});
    EnemyController* ai = MakeAi({0, 0});
    RunFirstAction(ai);
    EXPECT_EQ(ai->dir, Vector2(20, 0.5f));
    EXPECT_EQ(ai->hTargetAxis, 1.0f);
    EXPECT_EQ(ai->vTargetAxis, 0.5f);
    EXPECT_FLOAT_EQ(ai->distance, Vector2(20, 1).magnitude());
    EXPECT_EQ(ai->stickman->hAxis, 1.0f);
    EXPECT_EQ(ai->stickman->vAxis, 0.5f);
}

TEST_F(EnemyControllerTest, WaterAheadMakesItJumpForwardAtHalfSpeed) {
    struct Case {
        Vector2 target;
        float side;  // where the water is looked for
    };
    // A target straight above has no direction: the look goes to the right.
    for (Case c : {Case{{20, 0}, 1}, Case{{-20, 0}, -1}, Case{{0, 10}, 1}}) {
        SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y);
        MakeFighter("Player", "Player", c.target);
        // A pool whose surface lies 10 units below, 6 units ahead.
        engine::GameObject* water = MakeBox("Water", {6 * c.side, -10}, {3, 1});
        EnemyController* ai = MakeAi({0, 0});
        RunFirstAction(ai);
        // The probe starts 6 units to the side the target is on, at the fighter's own height,
        // which puts it right above the pool.
        EXPECT_EQ(ai->rayStartpoint, engine::Vector3(6 * c.side, 0, 0));
        EXPECT_EQ(ai->hTargetAxis, 0.5f * c.side);
        // 0.6 lies above the 0.5 that plain aiming is clamped to, so this value can't come from
        // steering at the target.
        EXPECT_EQ(ai->vTargetAxis, 0.6f);
        EXPECT_FLOAT_EQ(ai->stickman->hAxis, 0.5f * c.side);
        EXPECT_FLOAT_EQ(ai->stickman->vAxis, 0.6f);
        engine::DestroyImmediate(ai->gameObject());
        engine::DestroyImmediate(water);
        engine::DestroyImmediate(engine::GameObject::FindWithTag("Player"));
    }
}

TEST_F(EnemyControllerTest, JumpsStraightUpAtAWallOrSpikesWithinSixUnits) {
    struct Case {
        const char* tag;
        float wallX;
        bool jumps;
    };
    // The look reaches 8 units out. Boxes are 0.5 wide, so the one at 7.5 has its near face at
    // 7.25 and is found, while the one at 9 starts at 8.75 and is not.
    const Case cases[] = {
        {"CanJump", 5, true},   {"Spikes", 7.5f, true}, {"CanJump", 9, false},  // beyond 2 + 6
        {"Obstacle", 5, false},                                                 // other tags are walked into
        {"Water", 5, false},  // water in the way is not a wall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " at " << c.wallX);
        MakeFighter("Player", "Player", {20, 0});
        engine::GameObject* wall = MakeBox(c.tag, {c.wallX, 0}, {0.5f, 4});
        EnemyController* ai = MakeAi({0, 0});
        RunFirstAction(ai);
        if (c.jumps) {
            EXPECT_EQ(ai->hTargetAxis, 0.0f);
            EXPECT_EQ(ai->vTargetAxis, 0.6f);
            EXPECT_FLOAT_EQ(ai->stickman->hAxis, 0.0f);
            EXPECT_FLOAT_EQ(ai->stickman->vAxis, 0.6f);
        } else {
            // Without a jump the plain aim remains: full speed to the right, and no vertical axis
            // because the target is level with the fighter.
            EXPECT_EQ(ai->hTargetAxis, 1.0f);
            EXPECT_EQ(ai->vTargetAxis, 0.0f);
        }
        engine::DestroyImmediate(ai->gameObject());
        engine::DestroyImmediate(wall);
        engine::DestroyImmediate(engine::GameObject::FindWithTag("Player"));
    }
}

TEST_F(EnemyControllerTest, ChoosesTheNearestLivingTarget) {
    // Swapping the creation order shows that distance decides, not which fighter was made first.
    // The "Ally" at 1 unit is nearer than both and must still be left out.
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst);
        MyGame::Stickman* a = MakeFighter("Player", "Player", {nearFirst ? -5.0f : 8.0f, 0});
        MyGame::Stickman* b = MakeFighter("Player", "Player", {nearFirst ? 8.0f : -5.0f, 0});
        MakeFighter("Ally", "Enemy", {1, 0});  // not a target: wrong tag
        MyGame::Stickman* nearer = nearFirst ? a : b;
        MyGame::Stickman* farther = nearFirst ? b : a;
        EnemyController* ai = MakeAi({0, 0});
        RunFirstAction(ai);
        EXPECT_EQ(ai->potentialTargets.size(), 2u);
        EXPECT_EQ(ai->target.get(), nearer->gameObject());
        EXPECT_FLOAT_EQ(ai->distance, 5);

        // Once the nearer one is gone (destroyed after its death) the other is chosen.
        engine::Destroy(nearer->gameObject());
        // The count is taken after Destroy, so the next decision is made without the nearer
        // fighter.
        const int seen = ai->decisionCount();
        ASSERT_GT(FramesUntil([&] { return ai->decisionCount() > seen; }), 0);
        EXPECT_EQ(ai->target.get(), farther->gameObject());
        EXPECT_FLOAT_EQ(ai->distance, 8);

        engine::DestroyImmediate(ai->gameObject());
        engine::DestroyImmediate(farther->gameObject());
        engine::DestroyImmediate(engine::GameObject::Find("Ally"));
    }
}

TEST_F(EnemyControllerTest, AtCloseRangeItDodgesToRandomAxesBeforeActing) {
    MakeFighter("Player", "Player", {4, 0});
    // Level 10 keeps the pauses short, so twenty rounds need few frames.
    EnemyController* ai = MakeAi({0, 0}, 10);
    ASSERT_GT(FramesUntil([&] { return ai->decisionCount() > 0; }), 0);
    // Decision: aims, sees the target within 6 units and only pauses; no axis moves yet.
    EXPECT_EQ(ai->hTargetAxis, 1.0f);
    EXPECT_EQ(ai->stickman->hAxis, 0.0f);
    for (int i = 0; i < 20; ++i) {
        const int seen = ai->decisionCount();
        // After the dodge pick, and before the next decision, the targets are the dodge's.
        ASSERT_GT(FramesUntil([&] { return ai->hTargetAxis != 1.0f || ai->decisionCount() > seen; }), 0);
        // The dodge's horizontal axis is at most 0.6, so any value other than 1 marks its pick. If
        // the next decision comes first, the round has no pick to check.
        if (ai->decisionCount() > seen) continue;
        EXPECT_GE(ai->vTargetAxis, -0.5f);
        EXPECT_LE(ai->vTargetAxis, 0.6f);
        EXPECT_GE(ai->hTargetAxis, -0.1f);
        EXPECT_LE(ai->hTargetAxis, 0.6f);
        // Waits until a new decision has aimed at 1 again; otherwise the next round would take
        // this dodge's axes for a fresh pick.
        ASSERT_GT(FramesUntil([&] { return ai->decisionCount() > seen; }), 0);
    }
}

TEST_F(EnemyControllerTest, ASleepingFighterWakesWhenATargetComesWithinReach) {
    MyGame::Stickman* player = MakeFighter("Player", "Player", {12, 0});
    EnemyController* ai = MakeAi({0, 0});
    ai->GetComponent<MyGame::Stickman>()->Active = false;  // as the level placed it
    auto* body = ai->gameObject()->AddComponent<engine::Rigidbody2D>();
    body->setIsKinematic(true);
    Frame();
    EXPECT_FALSE(ai->active);

    // Decisions keep being counted while the fighter sleeps. At 12 units, four of them pass
    // without waking it or moving an axis.
    ASSERT_GT(FramesUntil([&] { return ai->decisionCount() >= 4; }), 0);
    EXPECT_FALSE(ai->stickman->Active);
    EXPECT_FALSE(ai->active);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(ai->stickman->hAxis, 0.0f);

    // The reach ends somewhere between 9.9 and 12 units. One decision inside it wakes both the
    // fighter and the controller and makes the body dynamic again.
    player->transform()->setPosition({9.9f, 0});
    const int seen = ai->decisionCount();
    ASSERT_GT(FramesUntil([&] { return ai->decisionCount() > seen; }), 0);
    EXPECT_TRUE(ai->stickman->Active);
    EXPECT_TRUE(ai->active);
    EXPECT_FALSE(body->isKinematic());
}

TEST_F(EnemyControllerTest, MatchSettingsCanAskForARandomLevelFromOneToTen) {
    auto* settings =
        engine::GameObject::Create("Settings")->AddComponent<MyGame::Managers::GameDataManager>();
    MakeFighter("Player", "Player", {20, 0});
    std::vector<EnemyController*> ais;
    for (int i = 0; i < 40; ++i) ais.push_back(MakeAi({0, 0}, 5));
    // Set after the controllers were added but before their first frame, so the test relies on the
    // setting being read in that frame.
    settings->RandomAILevel = true;
    Frame();
    // Both start outside 1 to 10, so the first level read replaces them. With forty draws, getting
    // the same level each time is practically impossible.
    int lo = 11, hi = 0;
    for (EnemyController* ai : ais) {
        lo = std::min(lo, ai->AILevel);
        hi = std::max(hi, ai->AILevel);
    }
    EXPECT_GE(lo, 1);
    EXPECT_LE(hi, 10);
    EXPECT_LT(lo, hi);

    settings->RandomAILevel = false;
    EnemyController* fixed = MakeAi({0, 0}, 5);
    Frame();
    EXPECT_EQ(fixed->AILevel, 5);
}

TEST_F(EnemyControllerTest, StopsActingOnceTheLevelIsComplete) {
    auto* level = engine::GameObject::Create("Level")->AddComponent<MyGame::Managers::LevelManager>();
    MakeFighter("Player", "Player", {20, 0});
    EnemyController* ai = MakeAi({0, 0});
    Frame();
    EXPECT_EQ(ai->levelManager.get(), level);
    // Completed before the first decision is due, so no axis tween has started yet and the live
    // count can be expected to stay at 0.
    level->CompleteLevel(3);
    ASSERT_GT(FramesUntil([&] { return ai->decisionCount() >= 3; }), 0);
    EXPECT_FALSE(ai->active);
    EXPECT_EQ(ai->stickman->hAxis, 0.0f);
    EXPECT_EQ(engine::Tween::System().liveCount(), 0);
}

TEST_F(EnemyControllerTest, ATweenOnTheFighterHoldsTheAxesButItsDelayedCallsDoNot) {
    MakeFighter("Player", "Player", {20, 0});
    EnemyController* ai = MakeAi({0, 0});
    Frame();
    // The fighter's own timers (health bar, reload) are delayed calls on its object.
    engine::Tween::DelayedCall(ai->gameObject(), 60, [] {});
    // Moves the fighter to where it already stands: nothing shifts, but a tween runs on its object
    // for 60 s.
    const int hold = engine::Tween::Move(ai->gameObject(), {0, 0, 0}, 60);
    RunFirstAction(ai);
    EXPECT_EQ(ai->hTargetAxis, 1.0f);
    EXPECT_EQ(ai->stickman->hAxis, 0.0f) << "a tween that moves the fighter has the say";

    // The delayed call is still pending here, so the axes moving again shows that it doesn't hold
    // them.
    engine::Tween::Cancel(hold);
    const int seen = ai->decisionCount();
    ASSERT_GT(FramesUntil([&] { return ai->decisionCount() > seen; }), 0);
    Frame(50);
    EXPECT_EQ(ai->stickman->hAxis, 1.0f);
}

TEST_F(EnemyControllerTest, DestroyingTheFighterCancelsItsAxisTweens) {
    MakeFighter("Player", "Player", {20, 0});
    EnemyController* ai = MakeAi({0, 0});
    // Stops in the very frame of the decision, while both axis tweens are still running.
    ASSERT_GT(FramesUntil([&] { return ai->decisionCount() > 0; }), 0);
    ASSERT_EQ(engine::Tween::System().liveCount(), 2) << "hAxis and vAxis tweens";
    engine::Destroy(ai->gameObject());
    Frame();
    EXPECT_EQ(engine::Tween::System().liveCount(), 0);
    Frame(60);  // nothing writes into the freed fighter (the sanitiser build would see it)
}

}  // namespace
