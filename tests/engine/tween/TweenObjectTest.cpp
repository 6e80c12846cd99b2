/*
 * Checks tweens that act on or belong to a GameObject: they land on their targets, read their
 * start late and end with their owner. Each test starts tweens, steps time with Frames and reads
 * transforms or counters back. A frame is 1/60 s, so a 0.4 s tween takes 24 of them. Calls without
 * an owner run beside owned ones in several tests, to show that ending an object's tweens leaves
 * the others alone.
 */
#include "TweenFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

TEST_F(TweenTest, ObjectTweensReachTheirTargetsExactly) {
    // A moved and scaled parent tells world moves from local ones.
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setLocalScale({2, 2, 1});
    // Under this parent the local (1, 1) is world x = 10 + 2 * 1 = 12 and y = 2 * 1 = 2, the start
    // values behind the MoveX and MoveY checks.
    auto make = [&](const char* name) {
        GameObject* o = GameObject::Create(name, parent->transform());
        o->transform()->setLocalPosition({1, 1, 3});
        return o;
    };
    GameObject* mover = make("mover");
    // Has no parent, so no inverse transform rounds the result and the end position can be
    // compared exactly.
    GameObject* rootMover = GameObject::Create("rootMover");
    GameObject* local = make("local");
    GameObject* xMover = make("x");
    GameObject* yMover = make("y");
    GameObject* scaler = make("scaler");
    GameObject* rotor = make("rotor");
    // The 5 and 6 are there to show that Rotate changes the z angle and keeps x and y.
    rotor->transform()->setLocalEulerAngles({5, 6, 30});

    const Vector3 worldTarget{-3.3f, 7.7f, 0.1f};
    Tween::Move(mover, worldTarget, 0.4f).WithEase(Ease::BackOut);
    Tween::Move(rootMover, worldTarget, 0.4f).WithEase(Ease::BackOut);
    Tween::MoveLocal(local, {0.3f, -0.7f, 3}, 0.4f).WithEase(Ease::ElasticOut);
    Tween::MoveX(xMover, 4.1f, 0.4f);
    Tween::MoveY(yMover, -2.9f, 0.4f).WithEase(Ease::BounceOut);
    Tween::Scale(scaler, {0.35f, 1.7f, 1}, 0.4f).WithEase(Ease::CubicOut);
    Tween::Rotate(rotor, -77.3f, 0.4f).WithEase(Ease::CubicInOut);

    Frames(12);  // halfway
    // CubicOut at half time is 1 - 0.5^3 = 0.875, so x is 1 - 0.65 * 0.875 = 0.43125.
    EXPECT_NEAR(scaler->transform()->localScale().x, 1 + (0.35f - 1) * 0.875f, 1e-4f);
    // CubicInOut is 0.5 at half time, so the angle is 30 - 107.3 * 0.5 = -23.65.
    EXPECT_NEAR(rotor->transform()->localRotation(), 30 + (-77.3f - 30) * 0.5f, 1e-3f);
    Vector3 xMid = xMover->transform()->position();
    EXPECT_NEAR(xMid.x, (12 + 4.1f) / 2, 1e-3f);
    EXPECT_NEAR(xMid.y, 2, 1e-4f);  // y untouched

    Frames(12);
    EXPECT_EQ(rootMover->transform()->position(), worldTarget);
    // Under a scaled parent the world position goes through the parent's inverse.
    EXPECT_NEAR(Vector3::Distance(mover->transform()->position(), worldTarget), 0, 1e-5f);
    EXPECT_EQ(local->transform()->localPosition(), (Vector3{0.3f, -0.7f, 3}));
    EXPECT_EQ(xMover->transform()->position().x, 4.1f);
    EXPECT_NEAR(xMover->transform()->position().y, 2, 1e-5f);
    EXPECT_EQ(yMover->transform()->position().y, -2.9f);
    EXPECT_NEAR(yMover->transform()->position().x, 12, 1e-5f);
    EXPECT_EQ(scaler->transform()->localScale(), (Vector3{0.35f, 1.7f, 1}));
    EXPECT_EQ(rotor->transform()->localEulerAngles(), (Vector3{5, 6, -77.3f}));
    EXPECT_FALSE(Tween::IsTweening(mover));
}

TEST_F(TweenTest, ObjectTweenStartsFromWhereTheObjectIsWhenItsDelayEnds) {
    GameObject* o = GameObject::Create("o");
    Tween::MoveX(o, 10, 1.0f).WithDelay(0.5f);
    Frames(10);
    o->transform()->setPosition({4, 1, 0});  // moved by someone else during the delay
    // 20 frames use up the rest of the delay and 30 are half of the one-second move: 4 + (10 - 4)
    // * 0.5 = 7. A start stored when MoveX was called would not know about the 4.
    Frames(20 + 30);
    EXPECT_NEAR(o->transform()->position().x, 7, 1e-3f);
    EXPECT_EQ(o->transform()->position().y, 1);
}

TEST_F(TweenTest, DestroyedOwnerStopsItsTweensSilently) {
    GameObject* o = GameObject::Create("o");
    GameObject* other = GameObject::Create("other");
    int updates = 0, completes = 0, calls = 0, freeCalls = 0;
    // Kept as a plain id, so the tween can still be asked about once its object is gone.
    int moveId =
        Tween::Move(o, {5, 5, 0}, 1.0f).OnUpdate([&](float) { ++updates; }).OnComplete([&] { ++completes; });
    Tween::Value(o, 0.0f, 1.0f, 1.0f, [&](float) { ++updates; });
    Tween::DelayedCall(o, 0.5f, [&] { ++calls; });
    Tween::DelayedCall(0.5f, [&] { ++freeCalls; });
    Tween::Scale(other, {2, 2, 2}, 0.5f);
    EXPECT_TRUE(Tween::IsTweening(o));
    // 0.1 s in, well before the calls at 0.5 s are due.
    Frames(6);
    Destroy(o);
    Frames(1);  // gone at the end of this frame; tweens may still step in it
    // Read only after the frame that removes the object, because updates within that frame are
    // allowed.
    int before = updates;
    EXPECT_FALSE(Tween::IsTweening(moveId));
    Frames(120);
    EXPECT_EQ(updates, before);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(freeCalls, 1);
    EXPECT_EQ(other->transform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(tweens->liveCount(), 0);
}

TEST_F(TweenTest, CancelByObjectEndsOnlyThatObjectsTweens) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int aCalls = 0, bCalls = 0, freeCalls = 0;
    Tween::Rotate(a, 90, 1.0f);
    Tween::DelayedCall(a, 0.2f, [&] { ++aCalls; });
    Tween::DelayedCall(b, 0.2f, [&] { ++bCalls; });
    Tween::DelayedCall(0.2f, [&] { ++freeCalls; });
    Frames(3);
    // Cancelling leaves the rotation where it stands. It neither jumps to 90 nor goes back, which
    // the angle check after 60 more frames shows.
    Tween::Cancel(a);
    Tween::Cancel(static_cast<GameObject*>(nullptr));  // must not hit the free-standing call
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(Tween::IsTweening(b));
    float angle = a->transform()->localRotation();
    Frames(60);
    EXPECT_EQ(a->transform()->localRotation(), angle);
    EXPECT_EQ(aCalls, 0);
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(freeCalls, 1);
    EXPECT_FALSE(Tween::IsTweening(b));
}

TEST_F(TweenTest, MissingTargetGivesAnEmptyHandle) {
    TweenHandle h = Tween::Move(nullptr, {1, 1, 0}, 1.0f);
    // Id 0 means no tween, so callers can chain options without testing the target first.
    EXPECT_EQ(h.id(), 0);
    h.WithDelay(1).OnComplete([] { FAIL(); });  // options on an empty handle do nothing
    Frames(90);
    EXPECT_EQ(tweens->liveCount(), 0);
}

TEST_F(TweenTest, SceneChangeEndsTiedTweensAndKeepsFreeStandingOnes) {
    GameObject* inScene = nullptr;
    SceneManager::SetBuildList(
        {{"a", [&](Scene&) { inScene = GameObject::Create("thing"); }}, {"b", [](Scene&) {}}});
    engine.LoadSceneNow(0);
    // The builder of scene "a" fills this in during the load. A null owner would make the tied
    // call meaningless, so the test stops here.
    ASSERT_NE(inScene, nullptr);
    int tied = 0, freeStanding = 0;
    Tween::DelayedCall(inScene, 0.5f, [&] { ++tied; });
    Tween::DelayedCall(0.5f, [&] { ++freeStanding; });
    Frames(2);
    // Only 2 of the 30 frames have passed, so both calls are still pending. The load takes the old
    // scene's object away; inScene must not be used after it.
    engine.LoadSceneNow(1);
    Frames(60);
    EXPECT_EQ(tied, 0);
    EXPECT_EQ(freeStanding, 1);
}

}  // namespace
