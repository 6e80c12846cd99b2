/*
 * Checks the super hit: a timed boost of damage, force and effects that needs a full reload first
 * and undoes itself later. The fixture gives the held weapon a trail and a glow, and the tests let
 * the reload time pass, call SuperHit and read the weapon during the boost and after its end. The
 * end comes as a delayed call, so it must also cope with a trail or weapon that is gone by then.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/weapons/HitFixture.h"

namespace weapons_test {
namespace {

class WeaponSuperHitTest : public HitFixture {
  protected:
    // Calls WeaponTest::SetUp directly instead of the HitFixture version, because the weapon has
    // to be built here together with its effect children.
    void SetUp() override {
        // The trail and glow are children of the weapon, found by its set-up.
        WeaponTest::SetUp();
        holder = MakeFighter("Player", {-6, 0}, 0);
        target = MakeFighter("Enemy", {6, 0});
        bystander = MakeFighter("Enemy", {6, 8});
        {
            // This batch encloses the one inside MakeHeldWeapon and holds back activation until
            // the trail and glow exist. Without it the weapon would be set up before it had these
            // children.
            engine::Engine::ActivationBatch batch;
            weapon = MakeHeldWeapon(holder, {0, 0});
            trail = GameObject::Create("Trail", weapon->transform())->AddComponent<engine::TrailRenderer>();
            glow = GameObject::Create("Glow", weapon->transform())->AddComponent<engine::ParticleSystem>();
            glow->playOnAwake = false;
        }
        weapon->HitParticles = engine::Templates::Get(MyGame::WeaponTemplates::HitSpark);
        weapon->SuperHitParticles = engine::Templates::Get(MyGame::WeaponTemplates::SuperHitSpark);
        Arm();
    }
    // The extra 0.1 s keeps rounding to whole frames from ending just short of the reload.
    void Reload() { Seconds(weapon->superHitReloadingTime + 0.1f); }

    engine::TrailRenderer* trail = nullptr;
    engine::ParticleSystem* glow = nullptr;
};

TEST_F(WeaponSuperHitTest, SetUpSwitchesEffectsOffAndTheFirstSuperHitWaitsForTheReload) {
    EXPECT_FALSE(trail->emitting);
    EXPECT_FALSE(glow->isPlaying());
    // One second short of the reload the call must be refused. The timer check below would fail if
    // the refusal set the count back to zero.
    Seconds(weapon->superHitReloadingTime - 1);
    weapon->SuperHit();
    EXPECT_FALSE(weapon->superHitActive());
    EXPECT_FLOAT_EQ(weapon->Damage, 5);
    EXPECT_GT(weapon->superHitTimer, weapon->superHitReloadingTime - 1.1f)
        << "the refused call left the timer running";
}

TEST_F(WeaponSuperHitTest, DoublesDamageAndMultipliesForceForItsDurationThenRestores) {
    Reload();
    weapon->SuperHit();
    ASSERT_TRUE(weapon->superHitActive());
    EXPECT_FLOAT_EQ(weapon->Damage, 10);
    EXPECT_FLOAT_EQ(weapon->Force, 1.5f);
    EXPECT_TRUE(trail->emitting);
    EXPECT_TRUE(glow->isPlaying());
    EXPECT_TRUE(weapon->audioSource->isPlaying()) << "super-hit sound";

    // The boosted push on the part is 1.5 / 0.5 = 3, where a plain hit gives 2.
    const Touch t = TouchAfter(2, target);
    EXPECT_FLOAT_EQ(t.damage, 10);
    EXPECT_NEAR(t.partSpeed, 1.5f / kPartMass, 1e-3);
    EXPECT_NE(GameObject::Find(MyGame::WeaponTemplates::SuperHitSpark), nullptr);
    // The super-hit spark takes the place of the ordinary one and does not appear beside it.
    EXPECT_EQ(GameObject::Find(MyGame::WeaponTemplates::HitSpark), nullptr);

    // The touch has already used up some frames, so a full duration from here lands past the end.
    Seconds(weapon->superHitDurationTime);
    EXPECT_FALSE(weapon->superHitActive());
    EXPECT_FLOAT_EQ(weapon->Damage, 5);
    EXPECT_FLOAT_EQ(weapon->Force, 1);
    EXPECT_FALSE(trail->emitting);
    EXPECT_FALSE(glow->isPlaying());
    EXPECT_EQ(weapon->HitParticles.get(), engine::Templates::Get(MyGame::WeaponTemplates::HitSpark));
    EXPECT_FLOAT_EQ(TouchAfter(30, target).damage, 5);

    // A second round lands on the same values: nothing drifts.
    Reload();
    // Had the first end left Damage at 10, this boost would show 20. Reading 10 again proves that
    // the base value came back.
    weapon->SuperHit();
    EXPECT_FLOAT_EQ(weapon->Damage, 10);
    Seconds(weapon->superHitDurationTime + 0.1f);
    EXPECT_FLOAT_EQ(weapon->Damage, 5);
    EXPECT_FLOAT_EQ(weapon->Force, 1);
}

TEST_F(WeaponSuperHitTest, InactiveWeaponRefusesAndKeepsReloading) {
    Reload();
    weapon->Active(false);
    weapon->SuperHit();
    EXPECT_FALSE(weapon->superHitActive());
    EXPECT_FLOAT_EQ(weapon->Damage, 5);
    EXPECT_FALSE(trail->emitting);
    weapon->Active(true);
    // No frame passes between switching on and this call, so it can succeed only if the refused
    // call did not spend the reload.
    weapon->SuperHit();
    EXPECT_TRUE(weapon->superHitActive()) << "still reloaded after the refusal";
}

// The two flags override the switch-off at the end, which would otherwise leave trail and glow off
// as in the duration test.
TEST_F(WeaponSuperHitTest, AlwaysOnEffectsStayOnAfterTheEnd) {
    weapon->trailAlwaysEnabled = true;
    weapon->particlesAlwaysEnabled = true;
    Reload();
    weapon->SuperHit();
    Seconds(weapon->superHitDurationTime + 0.1f);
    EXPECT_TRUE(trail->emitting);
    EXPECT_TRUE(glow->isPlaying());
}

TEST_F(WeaponSuperHitTest, EndSkipsATrailDestroyedMeanwhileAndAWeaponDestroyedMeanwhile) {
    Reload();
    weapon->SuperHit();
    engine::Destroy(trail->gameObject());
    // Gives the destruction a frame to take effect, so the end call really meets a missing trail.
    Frames(1);
    Seconds(weapon->superHitDurationTime + 0.1f);
    EXPECT_FALSE(weapon->superHitActive());

    Reload();
    weapon->SuperHit();
    const float duration = weapon->superHitDurationTime;  // the weapon is gone after the destroy
    engine::Destroy(weapon->gameObject());
    Seconds(duration + 0.1f);  // the end call finds no weapon and does nothing
    // Getting here is the check: the time of the end call has passed with its weapon destroyed.
    SUCCEED();
}

TEST_F(WeaponSuperHitTest, SoundOffSilencesTheSuperHit) {
    player->Sound = false;
    Reload();
    weapon->SuperHit();
    EXPECT_TRUE(weapon->superHitActive());
    EXPECT_FALSE(weapon->audioSource->isPlaying());
}

}  // namespace
}  // namespace weapons_test
