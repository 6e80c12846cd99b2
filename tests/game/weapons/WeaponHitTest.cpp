/*
 * Checks what one blade contact does: damage, pushes on the struck fighter and part, recoil,
 * sound, and the wait between counted hits. TouchWith and TouchAfter bring about a contact and
 * return its effects as a Touch, whose fields the tests compare with force divided by mass. The
 * weapon's hitTimer carries over from one touch to the next, so the order of touches and the
 * frames between them decide the results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Objects.h"
#include "engine/core/Templates.h"
#include "game/weapons/HitFixture.h"

namespace weapons_test {
namespace {

using WeaponHitTest = HitFixture;

// At a Force of 1 the expected speeds are 1 / 2 = 0.5 for the fighter, 1 / 0.5 = 2 for the part
// and 2.5 / 0.25 = 10 for the recoil.
TEST_F(WeaponHitTest, FirstContactCountsAndContactsWithinTheWaitOnlyPush) {
    const Touch first = TouchWith(target);
    EXPECT_FLOAT_EQ(first.damage, 5);
    EXPECT_NEAR(first.fighterSpeed, weapon->Force / kMainMass, 1e-3);
    EXPECT_NEAR(first.partSpeed, weapon->Force / kPartMass, 1e-3);
    EXPECT_NEAR(first.recoilSpeed, 2.5f * weapon->Force / kWeaponMass, 0.1)
        << "recoil from the hand's solver";
    EXPECT_TRUE(first.sound);

    // 0.3 s later, inside the 0.4 s wait: sound, recoil and the push on the fighter, but the
    // part is not pushed and no damage is dealt.
    const Touch second = TouchAfter(18, target);
    EXPECT_FLOAT_EQ(second.damage, 0);
    EXPECT_NEAR(second.fighterSpeed, weapon->Force / kMainMass, 1e-3);
    EXPECT_LT(second.partSpeed, 0.01f) << "only contact noise";
    EXPECT_GT(second.recoilSpeed, 0);
    EXPECT_TRUE(second.sound);

    // The uncounted touch restarted the wait: 0.3 s after it is still too soon, although
    // 0.6 s have passed since the last counted hit.
    EXPECT_FLOAT_EQ(TouchAfter(18, target).damage, 0);
    // A pause of the full wait lets the next touch count.
    EXPECT_FLOAT_EQ(TouchAfter(26, target).damage, 5);
    // Of the four touches the first and the last counted, the last after 26 frames or 0.43 s: 100
    // - 2 * 5 = 90.
    EXPECT_FLOAT_EQ(target.stickman->CurrentHealth(), 90);
}

TEST_F(WeaponHitTest, TheWaitBelongsToTheWeaponNotToTheStruckFighter) {
    EXPECT_FLOAT_EQ(TouchWith(target).damage, 5);
    EXPECT_FLOAT_EQ(TouchAfter(18, bystander).damage, 0) << "another fighter inside the wait";
    EXPECT_FLOAT_EQ(TouchAfter(18, target).damage, 0) << "the bystander's touch restarted it";
    EXPECT_FLOAT_EQ(bystander.stickman->CurrentHealth(), 100);
}

TEST_F(WeaponHitTest, SwitchedOffContactHandlingDoesNothing) {
    // Each pass turns off one of the two switches and leaves the other on, which shows that either
    // alone is enough to stop the contact's effects.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "enableHitOnCollision false" : "weapon not active");
        weapon->enableHitOnCollision = pass != 0;
        weapon->Active(pass == 0);
        // 30 frames are 0.5 s, longer than the wait, so the wait cannot be what holds the damage
        // back.
        const Touch t = TouchAfter(30, target);
        EXPECT_FLOAT_EQ(t.damage, 0);
        EXPECT_FLOAT_EQ(t.fighterSpeed, 0);
        EXPECT_LT(t.partSpeed, 0.01f);
        EXPECT_FALSE(t.sound);
    }
}

TEST_F(WeaponHitTest, SoundOffSilencesButKeepsPushesDamageAndEffects) {
    player->Sound = false;
    weapon->HitParticles = engine::Templates::Get(MyGame::WeaponTemplates::HitSpark);
    const Touch t = TouchWith(target);
    EXPECT_FALSE(t.sound);
    EXPECT_FALSE(audio->mixer().ActiveVoiceCount() > 0) << "nothing sounds anywhere";
    EXPECT_FLOAT_EQ(t.damage, 5);
    EXPECT_NEAR(t.fighterSpeed, weapon->Force / kMainMass, 1e-3);
    EXPECT_NEAR(t.partSpeed, weapon->Force / kPartMass, 1e-3);
    EXPECT_NE(GameObject::Find(MyGame::WeaponTemplates::HitSpark), nullptr) << "the hit effect still appears";
}

TEST_F(WeaponHitTest, ClashNeverDamagesNorTouchesTheWait) {
    // The enemy gets no body parts, which leaves its blade as the thing ours can meet.
    RigFighter enemy = MakeFighter("Enemy", {12, 0}, 0);
    Weapon* enemyWeapon = MakeHeldWeapon(enemy, {12, -6});
    // Arm goes through all held weapons, so the enemy's new one is switched on and given its layer
    // too.
    Arm();

    EXPECT_FLOAT_EQ(TouchWith(target).damage, 5);  // the wait starts
    Frames(5);
    // The timers count up. Five frames after the hit ours is well above zero, so a restart by the
    // clash would show as a drop.
    const float ownTimer = weapon->hitTimer, enemyTimer = enemyWeapon->hitTimer;
    // The first touch left speeds and a sound behind. Clearing them makes whatever is found after
    // the next frame the work of the clash.
    for (Rigidbody2D* b : {holder.main, holder.hand, weapon->rbody}) Still(b);
    weapon->audioSource->Stop();
    // Lay the enemy's blade across ours.
    MoveRig(enemy, enemyWeapon, BladePoint(weapon) - BladePoint(enemyWeapon) + Vector2{0.1f, 0});
    // The blades are 0.2 wide and now lie 0.1 apart sideways, so they overlap and this frame
    // brings the contact.
    Frames(1);

    EXPECT_TRUE(weapon->audioSource->isPlaying()) << "clash sound";
    EXPECT_GT(holder.main->velocity().magnitude(), 0) << "own holder pushed";
    EXPECT_GT(enemy.main->velocity().magnitude(), 0) << "the limb three levels above the other blade";
    EXPECT_EQ(weapon->coll_rbody.get(), enemy.main);
    EXPECT_NEAR(weapon->hitTimer, ownTimer + 1.0f / 60, 1e-4) << "only the frame's time was added";
    EXPECT_NEAR(enemyWeapon->hitTimer, enemyTimer + 1.0f / 60, 1e-4);
    EXPECT_FLOAT_EQ(holder.stickman->CurrentHealth(), 100);
    EXPECT_FLOAT_EQ(enemy.stickman->CurrentHealth(), 100);
    EXPECT_FALSE(holder.stickman->HandsIKActive()) << "a clash pauses the hand IK";
    // With a wait of 0.4 s this is 0.6 s plus a small margin for the hand IK to return.
    Seconds(1.5f * weapon->TimeBetweenHits + 0.05f);
    EXPECT_TRUE(holder.stickman->HandsIKActive()) << "and gives it back";
}

TEST_F(WeaponHitTest, AContactWithNeitherWeaponNorBodyDoesNothing) {
    GameObject* crate = GameObject::Create("Crate");
    // The crate shares the enemies' layer, so what sets it apart from a fighter is the lack of a
    // weapon or body component, not its layer.
    crate->setLayer(Layer("Enemy"));
    auto* rb = crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<engine::BoxCollider2D>()->setSize({0.5f, 0.5f});
    Frames(1);
    weapon->audioSource->Stop();
    const float timer = weapon->hitTimer;
    Place(rb, BladePoint(weapon));
    Frames(1);
    EXPECT_FALSE(weapon->audioSource->isPlaying());
    EXPECT_LT(rb->velocity().magnitude(), 0.01f);
    EXPECT_NEAR(weapon->hitTimer, timer + 1.0f / 60, 1e-4);
}

}  // namespace
}  // namespace weapons_test
