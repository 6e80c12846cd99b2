/*
 * Checks what tween callbacks may do while the system is advancing: start, cancel or chain tweens,
 * and destroy the object being moved. Each test sets up tweens, steps 1/60 s frames through the
 * fixture and counts callback runs. Several rely on tweens running in creation order within a
 * frame.
 */
#include "TweenFixture.h"

#include <vector>

using namespace engine;

namespace {

TEST_F(TweenTest, OnCompleteCanChainANewTweenOnTheSameObject) {
    GameObject* o = GameObject::Create("o");
    bool sawTweeningInCallback = true;
    Tween::Scale(o, {2, 2, 2}, 0.1f).OnComplete([&] {
        sawTweeningInCallback = Tween::IsTweening(o);  // the finished one no longer counts
        Tween::Scale(o, {1, 1, 1}, 0.1f);
    });
    // 0.1 s is 6 frames; the chained tween then takes its own 6, the 1 and 5 stepped below.
    EXPECT_EQ(FramesUntil([&] { return o->transform()->localScale() == Vector3{2, 2, 2}; }), 6);
    EXPECT_FALSE(sawTweeningInCallback);
    EXPECT_TRUE(Tween::IsTweening(o));
    Frames(1);  // the chained tween first steps in the next frame
    EXPECT_LT(o->transform()->localScale().x, 2.0f);
    Frames(5);
    EXPECT_EQ(o->transform()->localScale(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(Tween::IsTweening(o));
}

TEST_F(TweenTest, TweenCancellingItselfInOnUpdateStopsAtOnce) {
    int updates = 0, completes = 0;
    // Captured by reference because the id is known only once the whole chain returns; the
    // callback reads it in later frames.
    int id = 0;
    id = Tween::Value(0.0f, 1.0f, 1.0f, [&](float) {
             if (++updates == 3) Tween::Cancel(id);
         }).OnComplete([&] { ++completes; });
    // Twice the tween's length, so a completion that still came would be seen.
    Frames(120);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, CallbackCancellingALaterTweenKeepsItFromRunningThisFrame) {
    int laterRuns = 0;
    int later = 0;
    // Both calls fall due in the same frame and this one was created first, so it cancels the
    // other just before its turn.
    Tween::DelayedCall(0.1f, [&] { Tween::Cancel(later); });
    later = Tween::DelayedCall(0.1f, [&] { ++laterRuns; });
    Frames(30);
    EXPECT_EQ(laterRuns, 0);
}

TEST_F(TweenTest, CancelAllFromACallbackThenStartingAgain) {
    int others = 0, fresh = 0;
    Tween::DelayedCall(0.1f, [&] {
        Tween::CancelAll();
        Tween::DelayedCall(0.1f, [&] { ++fresh; });
    });
    Tween::DelayedCall(0.1f, [&] { ++others; });
    Tween::Value(0.0f, 1.0f, 1.0f, [&](float) { ++others; }).WithDelay(0.5f);
    // One second also outlasts the 0.5 s delay, so a tween that escaped the cancel would have run.
    Frames(60);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(tweens->liveCount(), 0);
}

TEST_F(TweenTest, CallbacksStartingManyTweensWhileAdvancing) {
    // Enough new tweens from inside a running callback to grow the pool several times over;
    // the running callback and its captures must survive that.
    std::vector<int> order;
    int done = 0;
    std::vector<int> captured(8, 7);
    // `captured` is copied into the closure, so the read after the loop touches storage the
    // closure owns; it would break if growing the pool moved or freed the running callback.
    Tween::DelayedCall(0.05f, [&, captured] {
        for (int i = 0; i < 500; ++i)
            Tween::DelayedCall(0.05f, [&, i] {
                order.push_back(i);
                ++done;
            });
        order.push_back(captured[7] * 1000);  // reads the capture after the pool grew
    });
    Frames(3);
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], 7000);
    Frames(3);
    EXPECT_EQ(done, 500);
    // Index 0 holds the 7000 pushed by the outer callback, hence the + 1.
    for (int i = 0; i < 500; ++i) ASSERT_EQ(order[static_cast<size_t>(i) + 1], i);  // creation order
}

TEST_F(TweenTest, LaterTweensWriteLastInAFrame) {
    float axis = 0;
    Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { axis = v; });
    Tween::Value(0.0f, -1.0f, 1.0f, [&](float v) { axis = v; });
    Frames(30);
    // Halfway through, the first tween writes 0.5 and the second then overwrites it with -0.5.
    EXPECT_NEAR(axis, -0.5f, 1e-4f);
}

TEST_F(TweenTest, CallbackDestroyingItsOwnerNowEndsItsTween) {
    GameObject* o = GameObject::Create("o");
    int updates = 0, completes = 0;
    Tween::MoveX(o, 5, 1.0f)
        .OnUpdate([&](float) {
            // The object dies inside its own tween's update, so neither a third update nor the
            // completion may follow.
            if (++updates == 2) DestroyImmediate(o);
        })
        .OnComplete([&] { ++completes; });
    Frames(90);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 0);
}

}  // namespace
