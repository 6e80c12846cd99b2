// The weapons that act at a distance, from their data files: the harpoon's hook, the warp
// gun's portals, the rifle's special shot, the web gun's web and the rope gadget.
#include <string>

#include "engine/core/Objects.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "game/common/AutoDestructable.h"
#include "game/weapons/DamageDealer.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Harpoon.h"
#include "game/weapons/Hook.h"
#include "game/weapons/Portal.h"
#include "game/weapons/PortalGun.h"
#include "game/weapons/SniperRifle.h"
#include "game/weapons/SpiderGun.h"
#include "game/weapons/SpiderRope.h"
#include "game/weapons/WeaponRig.h"

namespace weapons_test {
namespace {

using MyGame::Gun;

// Each test builds its own small scene, fires through the weapon's SuperHit or launches the shot
// directly, then steps frames and reads the state of the parts.
class ProjectileWeapons : public WeaponTest {
  protected:
    // A copy of a weapon file's template, switched on and ready for its super hit. The muzzle
    // of every gun points along the weapon's -y; `rotation` turns it.
    template <class W>
    W* Ready(const char* name, Vector2 at, float rotation = 0, engine::Transform* parent = nullptr) {
        // With a parent given, the weapon hangs on the holder's body; the position and rotation
        // are set afterwards, so they replace whatever the template had.
        GameObject* o = engine::Instantiate(engine::Templates::Get(name), parent);
        o->transform()->setPosition({at.x, at.y, 0});
        o->transform()->setRotation(rotation);
        W* w = o->GetComponent<W>();
        EXPECT_NE(w, nullptr) << name;
        w->rbody->setBodyType(engine::RigidbodyType2D::Kinematic);  // held still, as in a firm hand
        w->Active(true);
        // The timer counts up to the reloading time, so filling it lets a test call SuperHit
        // without waiting.
        w->superHitTimer = w->superHitReloadingTime;
        return w;
    }
    // No Rigidbody2D is added, so the wall is static ground: shots strike it, but there is no body
    // to drag.
    static GameObject* Wall(Vector2 at, Vector2 size) {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->setPosition({at.x, at.y, 0});
        wall->AddComponent<engine::BoxCollider2D>()->setSize(size);
        return wall;
    }
};

TEST_F(ProjectileWeapons, AHookInStaticGroundStaysThereAndDragsItsHolder) {
    RigFighter holder = MakeFighter("Player", {0, 0}, 0);
    // Turned by 90 degrees, the muzzle's -y becomes +x, so the hook flies right, towards the wall.
    auto* harpoon = Ready<MyGame::Harpoon>("Weapon_Harpoon", {0.5f, 0}, 90, holder.main->transform());
    holder.stickman->SetWeaponLayer(harpoon);
    Wall({8, 0}, {1, 6});
    Frames(1);
    harpoon->SuperHit();
    GameObject* shot = harpoon->gun->obj();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->layer(), Layer("PlayerGrenade")) << "the hook flies beside its own side";
    const auto& victims = shot->GetComponent<MyGame::DamageDealer>()->LayersToInteract;
    EXPECT_NE(std::find(victims.begin(), victims.end(), Layer("Enemy")), victims.end());
    auto* hook = shot->GetComponent<MyGame::Hook>();
    EXPECT_EQ(hook->Harpoon(), harpoon);

    // Stops in the very frame the hook connects, so the positions read below are those from the
    // start of the pull.
    for (int i = 0; i < 60 && !hook->connected; ++i) Frames(1);
    ASSERT_TRUE(hook->connected) << "it reached the wall";
    EXPECT_TRUE(harpoon->AttractionEnabled());
    // A kinematic body takes no push from forces, so the pull moves the holder and not the hook.
    EXPECT_TRUE(hook->rbody->isKinematic());
    const Vector2 stuckAt = hook->rbody->position();
    // The wall is 1 wide around x = 8, so its near face is at 7.5.
    EXPECT_NEAR(stuckAt.x, 7.5f, 0.5f);
    const float startX = holder.main->position().x;
    Seconds(0.2f);
    EXPECT_EQ(hook->rbody->position(), stuckAt) << "it stays where it went in";
    EXPECT_GT(holder.main->position().x, startX + 0.5f) << "the holder is dragged towards it";
    EXPECT_GT(holder.main->velocity().x, 1);
    EXPECT_GT(harpoon->dir.x, 0.99f);
    // The rope runs from the harpoon to the hook.
    EXPECT_NEAR(hook->rope->GetPosition(1).x, stuckAt.x - 0.2f, 0.3f);

    // The Ref turns false once the object is destroyed, where the plain pointer shot would dangle.
    engine::Ref<GameObject> alive(shot);
    Seconds(2.5f);  // the hook's time is up
    EXPECT_FALSE(alive);
    EXPECT_FALSE(harpoon->AttractionEnabled()) << "no hook, no pull";
}

TEST_F(ProjectileWeapons, AFighterEnteringOnePortalArrivesAtTheOtherAndNeitherReactsForTwoSeconds) {
    engine::Physics2D::setGravity(savedGravity);
    MyGame::SandboxScene::MakeGround(0, 40);
    GameObject* fighter = MyGame::SandboxScene::SpawnFighter(1, -20, 0, "Player");
    Frames(5);
    auto* s = fighter->GetComponent<MyGame::Stickman>();
    const Vector2 torso = s->ragdoll()->transform()->position();
    // The pair: orange ahead of the fighter, blue where it stands.
    auto* orange =
        engine::Instantiate(engine::Templates::Get("Portal_Orange"), engine::Vector3(10, 1.2f, 0), 0)
            ->GetComponent<MyGame::Portal>();
    auto* blue = engine::Instantiate(engine::Templates::Get("Portal_Blue"), engine::Vector3(-20, 1.2f, 0), 0)
                     ->GetComponent<MyGame::Portal>();
    // Both links are set before the next frame runs, so the fighter, already standing in the blue
    // portal, finds a target there.
    blue->portalTarget = orange;
    orange->portalTarget = blue;
    Frames(3);
    const float moved = s->ragdoll()->transform()->position().x - torso.x;
    // From x = -20 to x = 10 is a shift of 30; the tolerance leaves room for the ragdoll's own
    // movement.
    EXPECT_NEAR(moved, 30, 2) << "the whole fighter went through";
    EXPECT_FALSE(blue->active);
    EXPECT_FALSE(orange->active) << "arriving in the orange portal sends nobody back";
    // With the 3 frames above this is about 1.55 seconds after the portals opened, still inside
    // the pause. The 0.7 seconds further down bring it to about 2.25, just past it.
    Seconds(1.5f);
    EXPECT_GT(s->ragdoll()->transform()->position().x - torso.x, 25) << "and was not sent back";
    EXPECT_FALSE(blue->active || orange->active);
    Seconds(0.7f);
    EXPECT_TRUE(blue->active && orange->active) << "after two seconds both work again";

    // Only the listed kinds pass: a loose crate stays where it falls in.
    GameObject* crate = GameObject::Create("Crate");
    // Both portals have just been seen active again, so if the crate stays it is for its kind and
    // not because of the pause.
    crate->setTag("Obstacle");
    crate->transform()->setPosition({-20, 1.2f, 0});
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<engine::BoxCollider2D>()->setSize({0.4f, 0.4f});
    Frames(5);
    EXPECT_LT(crate->transform()->position().x, -19);
    EXPECT_TRUE(blue->active);
}

TEST_F(ProjectileWeapons, TheWarpGunOpensBlueThenOrangeAndKeepsOneOfEachLinked) {
    MyGame::SandboxScene::MakeGround(0, 40);
    auto* gun = Ready<MyGame::PortalGun>("Weapon_PortalGun", {-6, 3});
    // Moves the gun, refills its timer and lets one frame pass before firing. The gun is not
    // turned, so it shoots straight down and the portal opens on the ground below it, at the same
    // x.
    auto fire = [&](Vector2 at) {
        gun->rbody->setPosition(at);
        gun->superHitTimer = gun->superHitReloadingTime;
        Frames(1);
        gun->SuperHit();
        Seconds(1);  // the shot lands and opens its portal
    };
    fire({-6, 3});
    ASSERT_TRUE(gun->bluePortal) << "the first is blue";
    EXPECT_FALSE(gun->orangePortal);
    EXPECT_FALSE(gun->bluePortal->portalTarget) << "alone, it leads nowhere";
    EXPECT_NEAR(gun->bluePortal->transform()->position().x, -6, 0.3f);
    fire({6, 3});
    ASSERT_TRUE(gun->orangePortal);
    EXPECT_EQ(gun->bluePortal->portalTarget.get(), gun->orangePortal.get());
    EXPECT_EQ(gun->orangePortal->portalTarget.get(), gun->bluePortal.get());
    // Kept as a Ref to the first blue portal, because gun->bluePortal will point to its successor
    // after the third shot.
    engine::Ref<MyGame::Portal> firstBlue = gun->bluePortal;
    fire({0, 3});
    EXPECT_FALSE(firstBlue) << "a new blue portal replaces the old one";
    ASSERT_TRUE(gun->bluePortal);
    EXPECT_NEAR(gun->bluePortal->transform()->position().x, 0, 0.3f);
    EXPECT_EQ(gun->orangePortal->portalTarget.get(), gun->bluePortal.get());
    // Counts the portals in the whole scene, so a replaced one that was merely unlinked would be
    // noticed.
    EXPECT_EQ(engine::FindObjectsOfType<MyGame::Portal>().size(), 2u);
}

TEST_F(ProjectileWeapons, TheRiflesSpecialShotIsOnePerSuperHitThenThePlainShotsAgain) {
    auto* rifle = Ready<MyGame::SniperRifle>("Weapon_SniperRifle", {0, 5});
    Gun* gun = rifle->gun;
    ASSERT_NE(gun, nullptr);
    // The defaults are read before the super hit, which swaps in another shot and twice the power
    // for a single firing.
    const float power = gun->power;
    GameObject* plain = gun->projectilePrefab.get();
    ASSERT_TRUE(rifle->laserAim);
    EXPECT_FALSE(rifle->laserAim->activeSelf()) << "the laser waits for the super hit";
    rifle->SuperHit();
    ASSERT_NE(gun->obj(), nullptr);
    EXPECT_EQ(gun->obj()->name(), "Projectile_SniperSuperShot");
    // shotPower is what the last shot got and power is the gun's setting, so the first may be
    // doubled while the second is already back.
    EXPECT_FLOAT_EQ(gun->shotPower, 2 * power);
    EXPECT_TRUE(rifle->laserAim->activeSelf());
    EXPECT_EQ(gun->projectilePrefab.get(), plain) << "the defaults are back at once";
    EXPECT_FLOAT_EQ(gun->power, power);
    gun->Fire();
    EXPECT_EQ(gun->obj()->name(), "Projectile_SniperBullet");
    EXPECT_FLOAT_EQ(gun->shotPower, power);
    Seconds(rifle->superHitDurationTime + 0.1f);
    EXPECT_FALSE(rifle->laserAim->activeSelf());
}

TEST_F(ProjectileWeapons, TheWebGunsShotLeavesAWebOfTheShootersSide) {
    MyGame::SandboxScene::MakeGround(0, 40);
    auto* gun = Ready<MyGame::SpiderGun>("Weapon_SpiderGun", {0, 3});
    // The side has to be set before firing: it passes from the weapon to the shot's
    // ObjectToSpawnLayer, and from there to the web when the shot lands.
    gun->gameObject()->SetLayerRecursively(Layer("EnemyWeapon"));
    gun->SuperHit();
    GameObject* shot = gun->gun->obj();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetComponent<Utilities::AutoDestructable>()->ObjectToSpawnLayer, Layer("EnemyWeapon"));
    Seconds(1);
    GameObject* web = GameObject::Find("SpiderWeb");
    ASSERT_NE(web, nullptr) << "the shot landed and left its web";
    EXPECT_EQ(web->layer(), Layer("EnemyWeapon"));
}

TEST_F(ProjectileWeapons, ArrowsFlyNoseFirstAndBulletsStopWhereTheyStrike) {
    Wall({6, 0}, {1, 6});
    struct Case {
        const char* shot;
        bool steers;  // an Arrow turns it along its flight
    };
    for (const Case c : {Case{"Projectile_Arrow", true}, Case{"Projectile_Bullet", false}}) {
        SCOPED_TRACE(c.shot);
        GameObject* o = engine::Instantiate(engine::Templates::Get(c.shot), engine::Vector3(0, 0, 0), 0);
        auto* body = o->GetComponent<Rigidbody2D>();
        // Kept after its flight (its template removes it on impact), so that it can be looked at.
        engine::DestroyImmediate(o->GetComponent<Utilities::AutoDestructable>());
        // No gun is involved here, so the velocity is given by hand. An up of (0, 1) turned by -45
        // degrees points along (6, 6).
        body->setVelocity({6, 6});  // up and to the right: 45 degrees
        Frames(2);
        if (c.steers) {
            EXPECT_NEAR(body->rotation(), -45, 1) << "its up follows the velocity";
        }
        body->setRotation(0);
        // The wall's near face is at x = 5.5. At 20 units a second the 1.5 units take about 5
        // frames, so 10 are enough for the impact.
        body->setPosition({4, 0});
        body->setVelocity({20, 0});
        Frames(10);
        // An arrow is checked only for its steering; what follows is about the bullet's impact.
        if (c.steers) continue;
        EXPECT_TRUE(body->isKinematic()) << "stopped where it struck";
        EXPECT_EQ(body->velocity(), Vector2(0, 0));
        for (auto* shape : o->GetComponentsInChildren<engine::ShapeRenderer>(true))
            EXPECT_FALSE(shape->enabled());
        EXPECT_NE(GameObject::Find("Effect_BulletImpact"), nullptr) << "and left its impact";
    }
}

TEST_F(ProjectileWeapons, TheRopeLatchesAndPullsOrIsLostPastItsReach) {
    GameObject* owner = GameObject::Create("Owner");
    auto* origin = owner->AddComponent<Rigidbody2D>();
    origin->setMass(1);
    owner->AddComponent<engine::CircleCollider2D>()->setRadius(0.3f);
    Wall({10, 0}, {1, 4});
    GameObject* end = GameObject::Create("RopeEnd");
    // Parked far below, so that the end touches neither the owner nor the wall before it is shot.
    end->transform()->setPosition({0, -100, 0});
    end->AddComponent<Rigidbody2D>()->setGravityScale(0);
    auto* trigger = end->AddComponent<engine::CircleCollider2D>();
    trigger->setRadius(0.15f);
    // As a trigger the end notices what it touches without bouncing off it.
    trigger->setIsTrigger(true);
    auto* rope = end->AddComponent<SpiderRope>();
    rope->origin = origin;
    Frames(1);

    // The rope's state shows in two flags: update alone while the end flies, update and pull once
    // it has latched, neither after the release.
    rope->setStart({10, 0});
    EXPECT_TRUE(rope->update);
    EXPECT_FALSE(rope->pull);
    Seconds(0.3f);
    ASSERT_TRUE(rope->pull) << "latched on the wall";
    EXPECT_FALSE(rope->target) << "static ground holds no body to pull";
    Seconds(0.3f);
    // The owner began at x = 0, so it has covered more than half the way to the wall.
    EXPECT_GT(origin->position().x, 5) << "the owner is pulled to the wall";
    EXPECT_NEAR(rope->line->GetPosition(1).x, origin->position().x, 0.2f);
    Seconds(0.6f);
    EXPECT_FALSE(rope->update) << "released after stayTime";

    // Back to the start and at rest, so that the pull of the first shot does not carry over into
    // the second.
    origin->setPosition({0, 0});
    origin->setVelocity({0, 0});
    rope->setStart({0, 10});  // nothing up there
    // With nothing to latch onto, the end flies on past the given point until it is out of reach,
    // which must happen within this second.
    Seconds(1);
    EXPECT_FALSE(rope->update) << "lost past 50 units";
    EXPECT_FALSE(rope->pull);
}

}  // namespace
}  // namespace weapons_test
