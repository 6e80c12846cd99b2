/*
 * Touches a damage dealer with a fighter's body part and checks health, push, effects, stun and
 * sound. MakeDealer puts the dealer at the origin, the fighter waits out of reach, and TouchFor
 * moves one part in for a frame and out again, so each call is a fresh contact. What a touch does
 * depends on the time since the last counted hit, which makes the frame counts between touches
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Templates.h"
#include "game/weapons/DamageDealer.h"
#include "game/weapons/HitEffect.h"
#include "game/weapons/WeaponRig.h"

namespace weapons_test {
namespace {

using MyGame::DamageDealer;

class DamageDealerTest : public WeaponTest {
  protected:
    // A kinematic trigger at the origin that hurts the "Enemy" layer.
    DamageDealer* MakeDealer(bool trigger = true) {
        // Lives until the function returns, so it spans both the adding of the components and the
        // setting of their fields.
        engine::Engine::ActivationBatch batch;
        GameObject* o = GameObject::Create("Dealer");
        o->AddComponent<Rigidbody2D>()->setIsKinematic(true);
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->setSize({0.6f, 0.6f});
        box->setIsTrigger(trigger);
        auto* source = o->AddComponent<engine::AudioSource>();
        // Keeps the source silent at the start, so in the sound test a playing source means that a
        // hit started it.
        source->setPlayOnAwake(false);
        source->setClip(audio->FindClip("hit_1"));
        auto* d = o->AddComponent<DamageDealer>();
        d->LayersToInteract = {Layer("Enemy")};
        d->HitParticles = engine::Templates::Get(MyGame::WeaponTemplates::HitSpark);
        d->Force = 1;
        return d;
    }
    static int Effects() { return static_cast<int>(engine::FindObjectsOfType<MyGame::HitEffect>().size()); }

    // The part touches the dealer for one frame.
    void TouchFor(RigFighter& f, size_t part = 0) {
        // The part touches in the first of the two frames and is away in the second. When adding
        // up times between touches, count one frame after the earlier touch and one for the later
        // touch itself.
        Place(f.part(part), {0.2f, 0});
        Frames(1);
        Place(f.part(part), kFar);
        Frames(1);
    }
};

TEST_F(DamageDealerTest, CountsOneHitPerWaitButShowsEveryTouch) {
    DamageDealer* dealer = MakeDealer();
    RigFighter enemy = MakeFighter("Enemy", {5, 0});
    Frames(1);

    TouchFor(enemy);
    EXPECT_FLOAT_EQ(enemy.stickman->CurrentHealth(), 95) << "the first touch counts";
    // The push is an impulse, so the resulting speed is the force divided by the mass of the main
    // body.
    EXPECT_NEAR(enemy.main->velocity().magnitude(), dealer->Force / kMainMass, 1e-3);
    EXPECT_EQ(Effects(), 1);

    // Counting the frames inside TouchFor, the second touch comes 1 + 10 + 1 = 12 frames after the
    // first, which is 0.2 s at 60 frames a second and within the 0.4 s wait.
    Frames(10);  // 0.2 s after the first touch
    // The push of the first touch has to be gone, or the zero speed expected below would say
    // nothing about the second one.
    Still(enemy.main);
    TouchFor(enemy);
    EXPECT_FLOAT_EQ(enemy.stickman->CurrentHealth(), 95);
    EXPECT_FLOAT_EQ(enemy.main->velocity().magnitude(), 0) << "an uncounted touch pushes nothing";
    EXPECT_EQ(Effects(), 2) << "but still shows the effect";

    // Unlike a weapon, the uncounted touch did not restart the wait: 0.44 s after the first.
    Frames(12);
    // This touch comes 26 frames after the first but just 14 after the second, about 0.23 s. It
    // could not count if the second touch had restarted the 0.4 s wait.
    TouchFor(enemy);
    EXPECT_FLOAT_EQ(enemy.stickman->CurrentHealth(), 90);
}

// The wait between counted hits is measured from the last counted hit even when it is made
// longer after the timer has passed the old one (a weapon's own wait handed on each frame).
TEST_F(DamageDealerTest, AWaitMadeLongerAfterItRanOutStillHolds) {
    DamageDealer* dealer = MakeDealer();
    RigFighter enemy = MakeFighter("Enemy", {5, 0});
    Frames(1);
    TouchFor(enemy);
    ASSERT_FLOAT_EQ(enemy.stickman->CurrentHealth(), 95);
    // The next touch falls 1 + 28 + 1 = 30 frames after the first, 0.5 s: past the old wait but
    // inside the new one. The 40 frames further down bring the last touch to 72 frames, 1.2 s.
    Frames(28);  // past the 0.4 s wait
    dealer->TimeBetweenHits = 1;
    TouchFor(enemy);
    EXPECT_FLOAT_EQ(enemy.stickman->CurrentHealth(), 95) << "touched 0.5 s into a 1 s wait";
    Frames(40);
    TouchFor(enemy);
    EXPECT_FLOAT_EQ(enemy.stickman->CurrentHealth(), 90) << "touched 1.2 s after the first hit";
}

TEST_F(DamageDealerTest, SolidContactsCountLikeTriggers) {
    MakeDealer(/*trigger=*/false);
    RigFighter enemy = MakeFighter("Enemy", {5, 0});
    Frames(1);
    TouchFor(enemy);
    EXPECT_FLOAT_EQ(enemy.stickman->CurrentHealth(), 95);
}

TEST_F(DamageDealerTest, OtherLayersAreIgnoredEntirely) {
    MakeDealer();
    RigFighter friendly = MakeFighter("Player", {5, 0});
    Frames(1);
    TouchFor(friendly);
    EXPECT_FLOAT_EQ(friendly.stickman->CurrentHealth(), 100);
    // An ignored layer differs from an uncounted touch, which would still have shown its effect.
    EXPECT_EQ(Effects(), 0);
}

TEST_F(DamageDealerTest, FighterWithoutMainBodyIsHurtButNotPushed) {
    MakeDealer();
    // The fighter is built without a main body, so there is nothing to push; the touch must still
    // take its 5 health.
    RigFighter enemy = MakeFighter("Enemy", {5, 0}, 1, /*withMainBody=*/false);
    Frames(1);
    TouchFor(enemy);
    EXPECT_FLOAT_EQ(enemy.stickman->CurrentHealth(), 95);
}

TEST_F(DamageDealerTest, StunStopsTheFighterForItsDuration) {
    DamageDealer* dealer = MakeDealer();
    dealer->Stun = true;
    dealer->StunDuration = 0.5f;
    RigFighter enemy = MakeFighter("Enemy", {5, 0});
    Frames(1);
    TouchFor(enemy);
    EXPECT_FALSE(enemy.stickman->Active);
    // Slightly longer than the 0.5 s stun, which began with the touch.
    Seconds(0.55f);
    EXPECT_TRUE(enemy.stickman->Active);
}

TEST_F(DamageDealerTest, SoundFollowsTheSetting) {
    DamageDealer* dealer = MakeDealer();
    RigFighter enemy = MakeFighter("Enemy", {5, 0});
    Frames(1);
    // Done by hand instead of with TouchFor, so the source is checked while the part is still
    // touching.
    Place(enemy.part(), {0.2f, 0});
    Frames(1);
    EXPECT_TRUE(dealer->audioSource->isPlaying());
    Place(enemy.part(), kFar);
    // Outlasts the wait between hits, so the second touch counts as well. Stopping the source
    // afterwards means that a playing source could come only from that touch.
    Seconds(1);
    dealer->audioSource->Stop();
    player->Sound = false;
    Place(enemy.part(), {0.2f, 0});
    Frames(1);
    EXPECT_FALSE(dealer->audioSource->isPlaying());
    // Two counted hits, 100 to 95 to 90: muting the sound does not mute the damage.
    EXPECT_FLOAT_EQ(enemy.stickman->CurrentHealth(), 90);
}

}  // namespace
}  // namespace weapons_test
