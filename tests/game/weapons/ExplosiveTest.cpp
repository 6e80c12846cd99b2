/*
 * Sets off an explosive at the origin and checks which bodies it pushes, whom it hurts, and what
 * the camera and the mixer do. Most tests call Explode directly and read the velocities straight
 * away, before another frame can change them; the contact test lets collisions trigger it instead.
 * The fixture counts blasts through the Exploded event, so a test can tell one explosion from two.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Templates.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraShake.h"
#include "game/weapons/Explosive.h"
#include "game/weapons/WeaponRig.h"

namespace weapons_test {
namespace {

using MyGame::Explosive;

class ExplosiveTest : public WeaponTest {
  protected:
    // An explosive at the origin affecting "Enemy"; with `asWeapon` its object is also a weapon
    // whose Damage the blast deals.
    Explosive* MakeExplosive(bool asWeapon, float damage = 7) {
        // Held until the return, so the object's components and their settings are all in place
        // when the batch ends.
        engine::Engine::ActivationBatch batch;
        GameObject* o = GameObject::Create("Bomb");
        o->AddComponent<Rigidbody2D>()->setIsKinematic(true);
        o->AddComponent<engine::CircleCollider2D>()->setRadius(0.3f);
        // The blast takes its damage from this component. Without it the damage argument has no
        // effect.
        if (asWeapon) o->AddComponent<MyGame::Weapon>()->Damage = damage;
        auto* e = o->AddComponent<Explosive>();
        e->LayersToInteract = {Layer("Enemy")};
        e->explosionPower = 3;
        e->explosionRadius = 5;
        e->explosionPrefab = engine::Templates::Get(MyGame::WeaponTemplates::Blast);
        e->Exploded.Subscribe([this] { ++blasts; });
        return e;
    }
    // The body gets no collider, so it can be caught in a blast but cannot touch anything; tests
    // that need contact add a collider themselves.
    Rigidbody2D* Loose(Vector2 at, const char* layer = "Enemy") {
        GameObject* o = GameObject::Create("Loose");
        o->setLayer(Layer(layer));
        o->transform()->setPosition({at.x, at.y, 0});
        return o->AddComponent<Rigidbody2D>();
    }
    int blasts = 0;
};

TEST_F(ExplosiveTest, RadiusIsInclusiveAndThePushHasNoFallOff) {
    // The bodies lie on the axes, so a push away from the origin shows up in a single velocity
    // component. With a radius of 5, the one at (5, 0) is exactly on the edge and the one at -5.01
    // is just past it.
    Explosive* e = MakeExplosive(false);
    Rigidbody2D* atEdge = Loose({5, 0});
    Rigidbody2D* beyond = Loose({0, -5.01f});
    Rigidbody2D* close = Loose({0, 1});
    Rigidbody2D* otherLayer = Loose({1, 0}, "Player");
    Frames(1);
    e->Explode();
    EXPECT_NEAR(atEdge->velocity().x, e->explosionPower, 1e-3);
    EXPECT_NEAR(close->velocity().y, e->explosionPower, 1e-3) << "same impulse near and far";
    EXPECT_FLOAT_EQ(beyond->velocity().magnitude(), 0);
    EXPECT_FLOAT_EQ(otherLayer->velocity().magnitude(), 0);
    EXPECT_EQ(blasts, 1);
    // The effect is found under its template's name, which shows that the blast created one.
    GameObject* fx = GameObject::Find(MyGame::WeaponTemplates::Blast);
    ASSERT_NE(fx, nullptr);
    EXPECT_FLOAT_EQ(fx->transform()->position().z, -0.5f);
}

TEST_F(ExplosiveTest, KinematicBodyCaughtInTheBlastBecomesDynamic) {
    Explosive* e = MakeExplosive(false);
    Rigidbody2D* held = Loose({2, 0});
    held->setIsKinematic(true);
    Frames(1);
    e->Explode();
    EXPECT_FALSE(held->isKinematic());
    // A kinematic body does not respond to impulses, so speed here shows that it was made dynamic
    // before the push was applied.
    EXPECT_GT(held->velocity().x, 0);
}

TEST_F(ExplosiveTest, EveryPartInTheRadiusIsOneHitAndBleeds) {
    Explosive* e = MakeExplosive(true, 7);
    // Built at x = 30, well outside the blast radius, and then placed part by part below.
    RigFighter enemy = MakeFighter("Enemy", {30, 0}, 8);
    enemy.stickman->gameObject()->GetComponent<MyGame::Ragdoll>()->_blood = engine::Templates::Get("Blood");
    Frames(1);
    // Parts 0 to 5 stand at x = 1 with y from -1.5 to 1.5, at most about 1.8 from the centre.
    // Parts 6 and 7 stand at x = 9, beyond the radius of 5.
    for (size_t i = 0; i < 8; ++i)
        Place(enemy.part(i), {i < 6 ? 1.0f : 9.0f, static_cast<float>(i) * 0.6f - 1.5f});
    e->Explode();
    // Six hits of 7 take 42, leaving 58. Hits are per part, not per fighter, so the number of
    // parts caught sets the damage.
    EXPECT_FLOAT_EQ(enemy.stickman->CurrentHealth(), 100 - 6 * 7) << "six parts inside, six hits";
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(enemy.parts[i]->transform()->childCount() > 0, i < 6) << "blood on part " << i;
}

TEST_F(ExplosiveTest, WithoutAWeaponItPushesButDealsNoDamage) {
    Explosive* e = MakeExplosive(false);
    RigFighter enemy = MakeFighter("Enemy", {30, 0});
    Frames(1);
    Place(enemy.part(), {1, 0});
    e->Explode();
    EXPECT_FLOAT_EQ(enemy.stickman->CurrentHealth(), 100);
    EXPECT_GT(enemy.part()->velocity().x, 0);
}

TEST_F(ExplosiveTest, StandAloneExplosiveGoesOffAtEveryAcceptedContact) {
    Explosive* e = MakeExplosive(false);
    e->ExplodeOnCollision = true;
    // Frozen at first, so the check after the blast can show that the explosion lifts the
    // constraints.
    e->GetComponent<Rigidbody2D>()->setConstraints(engine::FreezeAll);
    Rigidbody2D* neutral = Loose({10, 0}, "Default");
    neutral->gameObject()->AddComponent<engine::CircleCollider2D>()->setRadius(0.3f);
    Rigidbody2D* enemy = Loose({10, 3});
    enemy->gameObject()->AddComponent<engine::CircleCollider2D>()->setRadius(0.3f);
    Frames(1);

    // Two circles of radius 0.3 touch when their centres are less than 0.6 apart, so 0.4 is an
    // overlap.
    Place(neutral, {0.4f, 0});
    Frames(1);
    EXPECT_EQ(blasts, 0) << "an unlisted layer does not set it off";
    Place(neutral, {10, 0});
    Place(enemy, {0.4f, 0});
    Frames(1);
    EXPECT_EQ(blasts, 1);
    EXPECT_EQ(e->GetComponent<Rigidbody2D>()->constraints(), engine::ConstraintsNone) << "freed to fly";
    // Moves the body off and lets frames pass so that the old contact ends; coming back is then a
    // new contact.
    Place(enemy, {10, 3});
    Frames(2);
    Place(enemy, {0.4f, 0});
    Frames(1);
    EXPECT_EQ(blasts, 2) << "still there, so it goes off again";
}

TEST_F(ExplosiveTest, BlastShakesTheMainCameraWhenSeenAndSoundsWhenAllowed) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->setTag("MainCamera");
    camObject->transform()->setPosition({0, 0, -10});
    camObject->AddComponent<engine::Camera>();
    auto* shake = camObject->AddComponent<Utilities::CameraShake>();
    Explosive* e = MakeExplosive(false);
    Frames(1);

    e->Explode();
    EXPECT_GT(shake->curShakeDuration, 0);
    EXPECT_GT(audio->mixer().ActiveVoiceCount(), 0);

    // Long enough for the shake and the sound to run out. The voice count is asserted to be zero,
    // since otherwise a leftover voice could spoil the silence check below.
    Seconds(3);
    ASSERT_EQ(audio->mixer().ActiveVoiceCount(), 0);
    player->Sound = false;
    // Both conditions change for the second blast, but they are checked separately: the distance
    // by the shake, the setting by the voice count.
    e->transform()->setPosition({100, 0, 0});  // out of view
    Frames(1);
    e->Explode();
    EXPECT_FLOAT_EQ(shake->curShakeDuration, 0) << "unseen blasts don't shake";
    EXPECT_EQ(audio->mixer().ActiveVoiceCount(), 0) << "sound is off";
}

}  // namespace
}  // namespace weapons_test
