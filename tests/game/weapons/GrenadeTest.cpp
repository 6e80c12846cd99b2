/*
 * Checks the throw, the blast and the return to the hand of a grenade, using real fighters and
 * physics. Start comes first in each test: it arms the thrower, hooks a counter onto the Exploded
 * event and waits until the super hit is ready. Throw then notes the frame of the release, and
 * UntilBlast steps the game until the counter moves. Comparing blastFrame with throwFrame, at 60
 * frames to the second, tells a blast by contact from one by the timer.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/physics/FixedJoint2D.h"
#include "game/core/GameDataManager.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/WeaponRig.h"

namespace weapons_test {
namespace {

using MyGame::Grenade;
using MyGame::Stickman;

constexpr int kGrenadeIndex = 3;

// Real fighters on flat ground: the player holds the grenade, the enemy a sword.
class GrenadeTest : public WeaponTest {
  protected:
    void SetUp() override {
        WeaponTest::SetUp();
        // Set after the base SetUp, so that this is the gravity the fighters stand and the grenade
        // falls under.
        engine::Physics2D::setGravity(savedGravity);
        MyGame::Managers::GameDataManager::Instance();
        MyGame::SandboxScene::MakeGround(0, 60);
    }
    Stickman* Spawn(float x, const char* tag, int weapon) {
        auto* s = MyGame::SandboxScene::SpawnFighter(1, x, 0, tag)->GetComponent<Stickman>();
        s->weaponIndex = weapon;
        return s;
    }
    void Start(float enemyX) {
        thrower = Spawn(-2, "Player", kGrenadeIndex);
        enemy = Spawn(enemyX, "Enemy", 2);
        Frames(2);
        grenade = dynamic_cast<Grenade*>(thrower->rightWeapon.get());
        ASSERT_NE(grenade, nullptr);
        grenade->explosive->Exploded.Subscribe([this] {
            ++blasts;
            blastFrame = engine::Time::frameCount();
        });
        // The tests throw right after Start, so the reloading has to be over by then. The counter
        // is already hooked up and would catch a blast during this wait.
        Seconds(grenade->superHitReloadingTime);
    }
    // The stick is set only around the call and centred again, so the direction has to be taken
    // inside UseSuperHit.
    void Throw(float h, float v) {
        thrower->hAxis = h;
        thrower->vAxis = v;
        thrower->UseSuperHit();
        throwFrame = engine::Time::frameCount();
        thrower->hAxis = thrower->vAxis = 0;
    }
    // Runs until the blast (at most `seconds`).
    void UntilBlast(float seconds) {
        // Returns at once if a blast has already been counted. 0.3 seconds allow at most 18
        // frames.
        for (int i = 0; i < static_cast<int>(seconds * 60) && blasts == 0; ++i) Frames(1);
    }
    void ExpectBackInHand() {
        EXPECT_FALSE(grenade->thrown);
        EXPECT_TRUE(grenade->joint->enabled());
        EXPECT_TRUE(grenade->enableHitOnCollision);
        EXPECT_TRUE(grenade->useRecoil);
        EXPECT_FALSE(grenade->explosive->ExplodeOnCollision);
        EXPECT_EQ(grenade->gameObject()->layer(), Layer("PlayerWeapon"));
        EXPECT_LT(engine::Vector2::Distance(grenade->rbody->position(), thrower->rightHand->position()),
                  1.2f);
    }

    Stickman* thrower = nullptr;
    Stickman* enemy = nullptr;
    Grenade* grenade = nullptr;
    // blasts is a count and not a flag, so a second blast would show. blastFrame means nothing
    // while it is 0.
    int blasts = 0, blastFrame = 0, throwFrame = 0;
};

TEST_F(GrenadeTest, InTheHandItTargetsTheOpponentButNeverExplodes) {
    Start(4);
    EXPECT_TRUE(grenade->explosive->Interacts(Layer("Enemy")));
    EXPECT_FALSE(grenade->explosive->Interacts(Layer("Player")))
        << "the player's own grenade spares the player";
    EXPECT_FALSE(grenade->explosive->ExplodeOnCollision);
    EXPECT_EQ(blasts, 0);
}

TEST_F(GrenadeTest, ThrownAtTheOpponentItExplodesOnContactAndReturnsToTheHand) {
    Start(4.5f);
    Throw(1, 0.35f);
    EXPECT_TRUE(grenade->thrown);
    EXPECT_FALSE(grenade->joint->enabled());
    EXPECT_EQ(grenade->gameObject()->layer(), Layer("PlayerGrenade"));
    EXPECT_FALSE(grenade->enableHitOnCollision);
    EXPECT_TRUE(grenade->explosive->ExplodeOnCollision);

    UntilBlast(grenade->superHitDurationTime + 0.5f);
    ASSERT_EQ(blasts, 1);
    EXPECT_LT(blastFrame - throwFrame, static_cast<int>(grenade->superHitDurationTime * 60) - 5)
        << "the contact set it off, not the timer";
    EXPECT_LT(enemy->CurrentHealth(), enemy->MaxHealth);
    EXPECT_FLOAT_EQ(thrower->CurrentHealth(), thrower->MaxHealth);
    ExpectBackInHand();

    Seconds(grenade->superHitDurationTime);
    EXPECT_EQ(blasts, 1) << "the timed blast does not follow once it is back";
}

TEST_F(GrenadeTest, CentredStickDropsItAndTheTimerSetsItOff) {
    Start(20);
    Throw(0, 0);
    // Stops about 6 frames short of the fuse; the 0.3 seconds below then reach about 12 frames
    // past it.
    UntilBlast(grenade->superHitDurationTime - 0.1f);
    EXPECT_EQ(blasts, 0) << "the ground is not an opponent";
    UntilBlast(0.3f);
    ASSERT_EQ(blasts, 1);
    EXPECT_NEAR(blastFrame - throwFrame, grenade->superHitDurationTime * 60, 2);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), enemy->MaxHealth);
    ExpectBackInHand();
}

TEST_F(GrenadeTest, AGrenadeDestroyedInFlightNeverExplodes) {
    Start(20);
    Throw(0, 1);
    const float fuse = grenade->superHitDurationTime;  // the grenade is gone after the destroy
    engine::Destroy(grenade->gameObject());
    Seconds(fuse + 0.5f);
    EXPECT_EQ(blasts, 0);
}

}  // namespace
}  // namespace weapons_test
