/*
 * Checks how tweens and delayed calls keep time: duration, delay, time scale, repeats, and the
 * life of their ids and handles. Tests step the fixture by whole frames of 1/60 s, and FramesUntil
 * gives the number of frames it took for a condition to come true. Values on the way are compared
 * with a tolerance, while end values are compared exactly, because a finished tween must deliver
 * its target and not a rounded sum. Callbacks write to locals of the test, which are then read
 * between steps.
 */
#include "TweenFixture.h"

using namespace engine;

namespace {

TEST_F(TweenTest, OneSecondTweenEndsOnFrameSixtyWithItsExactTarget) {
    float value = -1;
    bool done = false;
    Tween::Value(0.1f, 0.7f, 1.0f, [&](float v) { value = v; }).OnComplete([&] { done = true; });
    Frames(30);
    // Half of the second has passed: 0.1 + (0.7 - 0.1) * 0.5 = 0.4.
    EXPECT_NEAR(value, 0.4f, 1e-4f);
    EXPECT_EQ(FramesUntil([&] { return done; }), 30);
    EXPECT_EQ(value, 0.7f);
}

TEST_F(TweenTest, TimeScaleZeroHoldsTweensAndDelayedCalls) {
    float value = 0;
    int calls = 0;
    Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    Tween::DelayedCall(0.5f, [&] { ++calls; });
    Frames(15);
    // Taken at 0.25 s. With the scale at 0 the next 600 frames add no time, so the value must stay
    // equal to this one.
    float held = value;
    Time::setTimeScale(0);
    Frames(600);
    EXPECT_EQ(value, held);
    EXPECT_EQ(calls, 0);
    Time::setTimeScale(1);
    // 15 frames before the pause and 15 after make the 0.5 s of the call; the 30 that follow
    // complete the one-second tween.
    Frames(15);
    EXPECT_EQ(calls, 1);
    Frames(30);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, TimeScaleSlowsTweensAndDelayedCalls) {
    Time::setTimeScale(0.3f);
    bool tweenDone = false, callDone = false;
    // The update callback may be null; the tween still runs and reports its completion.
    Tween::Value(0.0f, 1.0f, 1.0f, nullptr).OnComplete([&] { tweenDone = true; });
    Tween::DelayedCall(1.0f, [&] { callDone = true; });
    // 1 s of scaled time at 0.3 is 3.33 s, 200 frames.
    int frames = FramesUntil([&] { return tweenDone; });
    // One frame of slack each way, as the sum of many small scaled steps may cross 1 s a frame
    // early or late.
    EXPECT_GE(frames, 199);
    EXPECT_LE(frames, 201);
    EXPECT_TRUE(callDone);
}

TEST_F(TweenTest, IgnoringTheTimeScaleRunsDuringAPause) {
    Time::setTimeScale(0);
    float unscaled = 0, scaled = 0;
    bool done = false, called = false;
    Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { unscaled = v; })
        .WithEase(Ease::CubicOut)
        .IgnoreTimeScale()
        .OnComplete([&] { done = true; });
    Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; });
    // With the time scale at 0 this call can only come from unscaled time. It is due after 15
    // frames, so it has run by the time the 30-frame tween ends.
    Tween::DelayedCall(0.25f, [&] { called = true; }).IgnoreTimeScale();
    EXPECT_EQ(FramesUntil([&] { return done; }), 30);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_TRUE(called);
    EXPECT_EQ(scaled, 0.0f);
}

TEST_F(TweenTest, DelayWaitsBeforeStartAndShiftsTheEnd) {
    std::vector<float> seen;
    bool started = false;
    Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { seen.push_back(v); }).WithDelay(0.5f).OnStart([&] {
        started = true;
    });
    // One frame short of the 0.5 s delay: neither OnStart nor an update may have run. Frame 30
    // starts the tween and frame 60 ends it.
    Frames(29);
    EXPECT_FALSE(started);
    EXPECT_TRUE(seen.empty());
    Frames(1);
    EXPECT_TRUE(started);
    Frames(30);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(TweenTest, ZeroAndNegativeDurationsCompleteOnTheNextAdvance) {
    int calls = 0;
    float value = 0;
    Tween::DelayedCall(0, [&] { ++calls; });
    // A negative delay counts as zero, so this runs in the same frame as the call above.
    Tween::DelayedCall(-3, [&] { ++calls; });
    Tween::Value(2.0f, 5.0f, 0, [&](float v) { value = v; });
    EXPECT_EQ(calls, 0);  // never inside the start call
    Frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, CancelledDelayedCallNeverRunsAndStrayCancelsAreHarmless) {
    int a = 0, b = 0, c = 0;
    int idA = Tween::DelayedCall(0.2f, [&] { ++a; });
    int idB = Tween::DelayedCall(0.3f, [&] { ++b; });
    int idC = Tween::DelayedCall(0.1f, [&] { ++c; });
    EXPECT_GT(idA, 0);
    EXPECT_NE(idA, idB);
    EXPECT_NE(idB, idC);
    Tween::Cancel(idA);
    EXPECT_FALSE(Tween::IsTweening(idA));
    EXPECT_TRUE(Tween::IsTweening(idB));
    // 10 frames are 0.167 s: past the 0.1 s call but short of the 0.3 s one, so idB is still
    // pending while the stray cancels below are made.
    Frames(10);
    EXPECT_EQ(c, 1);
    Tween::Cancel(idC);     // already finished
    Tween::Cancel(0);       // never issued
    Tween::Cancel(123456);  // unknown
    Tween::Cancel(idA);     // twice
    Frames(60);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
}

TEST_F(TweenTest, FinishedIdIsNotReusedByTheRecycledSlot) {
    int first = Tween::DelayedCall(0, [] {});
    Frames(1);
    int runs = 0;
    int second = Tween::DelayedCall(1, [&] { ++runs; });
    // If ids were just slot numbers, this would end the second call and runs would stay 0.
    Tween::Cancel(first);  // an old id must not reach the new call in the same slot
    EXPECT_NE(first, second);
    Frames(60);
    EXPECT_EQ(runs, 1);
}

TEST_F(TweenTest, AHandleAnswersForItsOwnTweenOnly) {
    TweenHandle first = Tween::DelayedCall(0, [] {});
    EXPECT_TRUE(Tween::IsTweening(first));
    Frames(1);
    EXPECT_FALSE(Tween::IsTweening(first));
    int runs = 0;
    TweenHandle second = Tween::DelayedCall(1, [&] { ++runs; });
    // An assert, because the checks on the old handle prove something only when both tweens have
    // shared a slot.
    ASSERT_EQ(second.slot(), first.slot());  // the finished tween's slot is reused
    EXPECT_FALSE(Tween::IsTweening(first));
    Tween::Cancel(first);  // must not reach the newer tween in that slot
    EXPECT_TRUE(Tween::IsTweening(second));
    EXPECT_TRUE(Tween::IsTweening(second.id()));

    GameObject* o = GameObject::Create("o");
    TweenHandle owned = Tween::Scale(o, {2, 2, 2}, 1);
    EXPECT_TRUE(Tween::IsTweening(owned));
    Destroy(o);
    Frames(1);
    EXPECT_FALSE(Tween::IsTweening(owned));  // its object is gone

    // Adds 10 and not 1, so a cancelled call that ran anyway would show as 11 in the last check.
    TweenHandle third = Tween::DelayedCall(0.5f, [&] { runs += 10; });
    Tween::Cancel(third);
    EXPECT_FALSE(Tween::IsTweening(third));
    EXPECT_FALSE(Tween::IsTweening(third.id()));
    EXPECT_FALSE(Tween::IsTweening(TweenHandle{}));
    Tween::Cancel(TweenHandle{});  // an empty handle is harmless
    Frames(60);
    EXPECT_EQ(runs, 1);
}
TEST_F(TweenTest, RepeatPingPongAndLoop) {
    std::vector<float> trace;
    int completes = 0;
    // Repeat(3) means three plays in all, 1.5 s or 90 frames. PingPong turns every second play
    // round, so the values go 0 to 1, 1 to 0, 0 to 1 and end on 1.
    Tween::Value(0.0f, 1.0f, 0.5f, [&](float v) { trace.push_back(v); }).Repeat(3).PingPong().OnComplete([&] {
        ++completes;
    });
    float looped = 0;
    int loopCompletes = 0;
    Tween::Value(0.0f, 1.0f, 0.25f, [&](float v) { looped = v; }).Loop().OnComplete([&] { ++loopCompletes; });

    Frames(15);
    EXPECT_NEAR(trace.back(), 0.5f, 1e-4f);  // going out
    // Frame 45 is 0.75 s, the middle of the second play, which runs from 1 back to 0.
    Frames(30);
    EXPECT_NEAR(trace.back(), 0.5f, 1e-4f);  // coming back
    EXPECT_EQ(completes, 0);
    Frames(45);  // third play ends at 1.5 s, outwards
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(trace.back(), 1.0f);
    float maxSeen = *std::max_element(trace.begin(), trace.end());
    EXPECT_LE(maxSeen, 1.0f);

    Frames(600);
    EXPECT_EQ(loopCompletes, 0);
    // The looping tween is the one left: 0.25 s plays keep restarting through the 600 frames
    // without completing.
    EXPECT_TRUE(tweens->liveCount() == 1);
    EXPECT_GE(looped, 0.0f);
}

TEST_F(TweenTest, VectorAndColourValuesLandOnTheirTargets) {
    Vector2 v2;
    Vector3 v3;
    Color col;
    // A null owner is allowed for Value and makes the tween free-standing, unlike Move, which
    // needs an object to act on.
    Tween::Value(nullptr, Vector2{1, 2}, Vector2{3, -4}, 0.3f, [&](Vector2 v) { v2 = v; });
    Tween::Value(nullptr, Vector3{0, 0, 0}, Vector3{0.3f, 0.6f, 0.9f}, 0.3f, [&](Vector3 v) { v3 = v; });
    Tween::Value(nullptr, Color::white(), Color{0.2f, 0.4f, 0.6f, 0.1f}, 0.3f, [&](Color c) {
        col = c;
    }).WithEase(Ease::CubicInOut);
    Frames(9);
    EXPECT_NEAR(v2.x, 2.0f, 1e-4f);
    EXPECT_NEAR(v3.z, 0.45f, 1e-4f);
    // White has alpha 1, so halfway is (1 + 0.1) / 2 = 0.55. CubicInOut passes 0.5 at half time,
    // so the easing does not shift it.
    EXPECT_NEAR(col.a, 0.55f, 1e-4f);
    Frames(9);
    EXPECT_EQ(v2, (Vector2{3, -4}));
    EXPECT_EQ(v3, (Vector3{0.3f, 0.6f, 0.9f}));
    EXPECT_EQ(col, (Color{0.2f, 0.4f, 0.6f, 0.1f}));
}

}  // namespace
