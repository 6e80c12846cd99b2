// Boomerang and saw: the throw along the stick, the spin, the call back halfway, the catch, the
// snap home of one that was not caught, and the one-hit-per-wait rule of a flying blade.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "game/weapons/Boomerang.h"
#include "game/weapons/CircularSaw.h"
#include "game/weapons/WeaponRig.h"

namespace weapons_test {
namespace {

class ReturningWeaponTest : public WeaponTest {
  protected:
    void SetUp() override {
        WeaponTest::SetUp();
        holder = MakeFighter("Player", {-6, 0}, 0);
        target = MakeFighter("Enemy", {6, 0});
        weapon = MakeHeldWeapon<MyGame::Boomerang>(holder, {0, 0});
        Arm();
        weapon->superHitTimer = weapon->superHitReloadingTime;
    }
    // Holder, hand and weapon held still (the stand-in fighter has nothing that stands).
    void HoldStill() {
        for (Rigidbody2D* b : {holder.main, holder.hand}) Still(b);
    }
    void HeldFrames(int n) {
        for (int i = 0; i < n; ++i) {
            HoldStill();
            Frames(1);
        }
    }
    bool InHand() const {
        return weapon->joint->isConnected() && !weapon->w_coll->isTrigger() && !weapon->superHitActive();
    }

    RigFighter holder, target;
    MyGame::Boomerang* weapon = nullptr;
};

TEST_F(ReturningWeaponTest, CentredStickHangsSpinningUntilCalledBackAtHalfTheDurationThenIsCaught) {
    const Vector2 start = weapon->rbody->position();
    weapon->SuperHit();
    ASSERT_TRUE(weapon->superHitActive());
    EXPECT_FALSE(weapon->joint->isConnected());
    EXPECT_TRUE(weapon->w_coll->isTrigger());
    EXPECT_FALSE(weapon->useRecoil);
    EXPECT_FLOAT_EQ(weapon->rbody->gravityScale(), 0);

    HeldFrames(30);
    EXPECT_LT((weapon->rbody->position() - start).magnitude(), 0.05f) << "no push from a centred stick";
    // Force already carries the super-hit factor: 1.5 x 0.25 kg x 15.
    EXPECT_NEAR(weapon->rbody->angularVelocity(), 1.5f * kWeaponMass * 15, 1e-3);
    EXPECT_FALSE(weapon->returning);

    HeldFrames(static_cast<int>(weapon->superHitDurationTime * 0.5f * 60) - 30 + 1);
    // It never left the hand's reach, so the call back catches it at once.
    EXPECT_TRUE(InHand());
    EXPECT_FALSE(weapon->returning);
    EXPECT_FLOAT_EQ(weapon->rbody->angularVelocity(), 0);
    EXPECT_FLOAT_EQ(weapon->rbody->gravityScale(), 1);
    EXPECT_TRUE(weapon->useRecoil);
}

TEST_F(ReturningWeaponTest, ThrowsAlongTheStickUnnormalisedAndFliesHomeAtReturnSpeed) {
    holder.stickman->hAxis = 0.5f;
    holder.stickman->vAxis = 0;
    weapon->SuperHit();
    HeldFrames(1);
    // dir x Force x shotCoef as an impulse: 0.5 x 1.5 x 3 over 0.25 kg.
    EXPECT_NEAR(weapon->rbody->velocity().x, 0.5f * 1.5f * 3 / kWeaponMass, 0.05f);
    EXPECT_NEAR(weapon->rbody->velocity().y, 0, 0.05f);

    HeldFrames(static_cast<int>(weapon->superHitDurationTime * 0.5f * 60) + 1);
    ASSERT_TRUE(weapon->returning);
    const Vector2 home = Vector2(weapon->handTransform->position()) - weapon->rbody->position();
    EXPECT_NEAR(weapon->rbody->velocity().magnitude(), MyGame::ReturningWeapon::kReturnSpeed, 0.01f);
    EXPECT_GT(weapon->rbody->velocity().normalized().x * home.normalized().x +
                  weapon->rbody->velocity().normalized().y * home.normalized().y,
              0.99f);
    HeldFrames(30);
    EXPECT_TRUE(InHand());
}

TEST_F(ReturningWeaponTest, OneStillFlyingWhenTheMoveEndsSnapsBackIntoTheHand) {
    holder.stickman->hAxis = 1;
    const MyGame::WeaponMoves::HandPose pose = MyGame::WeaponMoves::PoseInHand(*weapon);
    weapon->SuperHit();
    HeldFrames(static_cast<int>(weapon->superHitDurationTime * 0.5f * 60) + 2);
    ASSERT_TRUE(weapon->returning);
    // Held away from the hand, it cannot get home in time.
    int frames = 0;
    for (; weapon->returning && frames < 200; ++frames) {
        weapon->rbody->setPosition(Vector2(weapon->handTransform->position()) + Vector2{40, 0});
        HeldFrames(1);
    }
    EXPECT_NEAR(frames, weapon->superHitDurationTime * 0.5f * 60, 3) << "until the move ended";
    EXPECT_TRUE(InHand());
    EXPECT_LT((weapon->rbody->position() - Vector2(weapon->handTransform->position())).magnitude(), 0.01f);
    EXPECT_NEAR(weapon->transform()->localRotation(), pose.localRotation, 1e-3);
    EXPECT_FLOAT_EQ(weapon->Damage, 5);
}

TEST_F(ReturningWeaponTest, RepeatedThrowsComeBackToTheSamePoseAndValues) {
    const MyGame::WeaponMoves::HandPose pose = MyGame::WeaponMoves::PoseInHand(*weapon);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        holder.stickman->hAxis = round % 2 ? -0.7f : 0.8f;
        holder.stickman->vAxis = 0.3f;
        weapon->superHitTimer = weapon->superHitReloadingTime;
        weapon->SuperHit();
        ASSERT_TRUE(weapon->superHitActive());
        HeldFrames(static_cast<int>(weapon->superHitDurationTime * 60) + 3);
        EXPECT_TRUE(InHand());
        const MyGame::WeaponMoves::HandPose now = MyGame::WeaponMoves::PoseInHand(*weapon);
        EXPECT_LT((Vector2(now.localPosition) - Vector2(pose.localPosition)).magnitude(), 0.02f);
        EXPECT_NEAR(now.localRotation, pose.localRotation, 0.5f);
        EXPECT_FLOAT_EQ(weapon->Damage, 5);
        EXPECT_FLOAT_EQ(weapon->Force, 1);
    }
}

TEST_F(ReturningWeaponTest, AFlyingBladeHurtsTheSameFighterAtMostOncePerWait) {
    struct Case {
        const char* name;
        bool saw;
    };
    for (const Case c : {Case{"boomerang", false}, Case{"saw", true}}) {
        SCOPED_TRACE(c.name);
        MyGame::ReturningWeapon* w = weapon;
        if (c.saw) {
            RigFighter sawHolder = MakeFighter("Player", {-6, 10}, 0);
            w = MakeHeldWeapon<MyGame::CircularSaw>(sawHolder, {0, 10});
            Arm();
            weapon->rbody->setPosition({0, -30});  // the boomerang out of the way
        }
        w->superHitTimer = w->superHitReloadingTime;
        w->SuperHit();  // centred: it hangs where it is
        ASSERT_TRUE(w->superHitActive());
        const float before = target.stickman->CurrentHealth();
        int entries = 0;
        // In and out every 6 frames (0.1 s) for 0.9 s: entries at 0, 0.1, ... 0.8 s.
        for (int frame = 0; frame < 54; ++frame) {
            const bool inside = frame % 6 < 3;
            if (inside && frame % 6 == 0) ++entries;
            Place(target.part(), inside ? w->rbody->position() : kFar);
            Frames(1);
        }
        Place(target.part(), kFar);
        const float lost = before - target.stickman->CurrentHealth();
        EXPECT_EQ(entries, 9);
        // Counted at 0, 0.4 and 0.8 s, each with the doubled damage of the super hit.
        EXPECT_FLOAT_EQ(lost, 3 * 10.0f);
        Frames(static_cast<int>(w->superHitDurationTime * 60));
    }
}

}  // namespace
}  // namespace weapons_test
