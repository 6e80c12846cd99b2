// The launcher of the distance weapons: its rate of automatic fire, its shot counter, its
// power, and how its weapon's Active switch reaches it.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "game/common/AutoDestructable.h"
#include "game/weapons/DamageDealer.h"
#include "game/weapons/Gun.h"
#include "game/weapons/WeaponRig.h"

namespace weapons_test {
namespace {

using MyGame::Gun;

class GunTest : public WeaponTest {
  protected:
    void SetUp() override {
        WeaponTest::SetUp();
        // A plain shot, far from everything, on no body but its own.
        engine::Templates::Register("TestShot", [](GameObject& root) {
            root.AddComponent<Rigidbody2D>()->setMass(0.05f);
            root.AddComponent<engine::CircleCollider2D>()->setRadius(0.05f);
            root.AddComponent<MyGame::DamageDealer>()->Damage = 1;
        });
    }

    // A gun on a weapon that is switched on, firing upwards from (0, 50).
    Gun* MakeGun(float speed, int shots, bool withCounter = false) {
        engine::Engine::ActivationBatch batch;
        GameObject* o = GameObject::Create("Launcher");
        o->transform()->setPosition({0, 50, 0});
        o->AddComponent<Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
        o->AddComponent<engine::BoxCollider2D>();
        o->AddComponent<engine::AudioSource>()->setPlayOnAwake(false);
        weapon = o->AddComponent<MyGame::Weapon>();
        weapon->Damage = 7;
        Gun* g = o->AddComponent<Gun>();
        g->projectilePrefab = engine::Templates::Get("TestShot");
        g->power = 10;
        g->speed = speed;
        g->shotsNumber = shots;
        if (withCounter) {
            GameObject* t = GameObject::Create("Counter", o->transform());
            g->counterText = t->AddComponent<engine::TextMesh>();
        }
        weapon->Active(true);
        return g;
    }

    // Frame numbers (from 1) at which the gun fired during `frames` frames.
    std::vector<int> ShotFrames(Gun* g, int frames) {
        std::vector<int> at;
        GameObject* last = g->obj();
        for (int i = 1; i <= frames; ++i) {
            Frames(1);
            if (g->obj() != last) {
                at.push_back(i);
                last = g->obj();
            }
        }
        return at;
    }

    MyGame::Weapon* weapon = nullptr;
};

TEST_F(GunTest, AutomaticFireWaitsLongerThanOneShotsShareOfAMinute) {
    struct Case {
        float speed;
        int minGap, maxGap;  // frames between shots at 60 frames a second
    };
    for (const Case c : {Case{60, 60, 61}, Case{360, 10, 11}}) {
        SCOPED_TRACE(c.speed);
        Gun* g = MakeGun(c.speed, -1);
        const std::vector<int> at = ShotFrames(g, 5 * 60);
        ASSERT_GE(at.size(), 4u);
        EXPECT_GE(at[0], c.minGap) << "the first shot waits too";
        for (size_t i = 1; i < at.size(); ++i) {
            EXPECT_GE(at[i] - at[i - 1], c.minGap);
            EXPECT_LE(at[i] - at[i - 1], c.maxGap);
        }
        engine::DestroyImmediate(g->gameObject());
    }
}

TEST_F(GunTest, TheCounterShowsTheShotsLeftOrEndlessAndTheLastShotIsFired) {
    Gun* g = MakeGun(600, 3, true);  // a shot every 7 frames
    EXPECT_EQ(g->counterText->text, "3") << "shown at creation";
    std::vector<std::string> shown;
    GameObject* last = nullptr;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        if (g->obj() != last) {
            last = g->obj();
            shown.push_back(g->counterText->text);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"})) << "three shots, then none";
    EXPECT_EQ(g->shotsNumber, 0);
    GameObject* before = g->obj();
    g->Fire();
    EXPECT_NE(g->obj(), before) << "an empty gun still fires when its weapon asks";

    Gun* endless = MakeGun(600, -1, true);
    EXPECT_EQ(endless->counterText->text, "\u221e");
    EXPECT_EQ(ShotFrames(endless, 60).size(), 8u);
    EXPECT_EQ(endless->counterText->text, "\u221e");
    EXPECT_EQ(endless->shotsNumber, -1);
}

TEST_F(GunTest, AShotCarriesTheWeaponsDamageAndItsPowerAlongTheSpawnPointsUp) {
    Gun* g = MakeGun(60, 0);
    g->transform()->setRotation(90);  // up is now -x
    g->Fire();
    GameObject* shot = g->obj();
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(shot->GetComponent<MyGame::DamageDealer>()->Damage, 7);
    EXPECT_EQ(shot->layer(), g->gameObject()->layer());
    Frames(2);
    const Vector2 v = shot->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_LT(v.x, -1);
    EXPECT_NEAR(v.y, 0, 0.05f);
}

// What a shot does from its firing until it is back in the pool: every frame's pose, and what
// shows and how its life and first touch stand one frame after the firing.
struct Flight {
    std::vector<float> poses;  // x, y, rotation of every frame it was out
    std::vector<bool> shown;   // its shapes and trails, first frame
    float lifeTimer = -1, hitTimer = -1, damage = -1;
    bool dynamic = false;
    bool operator==(const Flight&) const = default;
};

// Shots that come from the pool: one taken again, after hitting a wall or after its life ran
// out in the open, flies exactly as the new copy before it did.
TEST_F(GunTest, AReusedShotFliesExactlyAsANewOne) {
    struct Case {
        const char* shot;
        bool wall;  // into a wall ahead, or up into the open until its life ends
    };
    bool firstCase = true;
    for (const Case c : {Case{"Projectile_Bullet", true}, Case{"Projectile_Bullet", false},
                         Case{"Projectile_SniperBullet", true}, Case{"Projectile_LaserBolt", false},
                         Case{"Projectile_Arrow", true}, Case{"Projectile_Arrow", false}}) {
        SCOPED_TRACE(::testing::Message() << c.shot << (c.wall ? " into a wall" : " into the open"));
        if (!firstCase) {  // a fresh world and pool for each case
            TearDown();
            SetUp();
        }
        firstCase = false;
        Gun* g = MakeGun(60, 0);
        g->projectilePrefab = engine::Templates::Get(c.shot);
        ASSERT_TRUE(g->projectilePrefab);
        g->power = 60;
        GameObject* muzzle = GameObject::Create("Muzzle", g->transform());
        muzzle->transform()->setLocalPosition({0, 1.5f, 0});  // clear of the launcher's own box
        g->spawnPoint = muzzle->transform();
        if (c.wall) {
            GameObject* wall = GameObject::Create("Wall");
            wall->transform()->setPosition({0, 58, 0});
            wall->AddComponent<Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Static);
            wall->AddComponent<engine::BoxCollider2D>()->setSize({40, 1});
        }
        Frames(1);

        auto fly = [&] {
            // One shot, fired by the gun's own Update inside a frame (the shot's components come
            // after the gun's in the frame's lists).
            Flight f;
            g->shotsNumber = 1;
            for (int i = 0; i < 120 && g->shotsNumber != 0; ++i) Frames(1);
            GameObject* shot = g->obj();
            if (!shot) return f;
            Frames(1);
            f.dynamic = shot->GetComponent<Rigidbody2D>()->bodyType() == engine::RigidbodyType2D::Dynamic;
            for (auto* shape : shot->GetComponentsInChildren<engine::ShapeRenderer>())
                f.shown.push_back(shape->enabled());
            for (auto* trail : shot->GetComponentsInChildren<engine::TrailRenderer>())
                f.shown.push_back(trail->emitting);
            f.lifeTimer = shot->GetComponent<Utilities::AutoDestructable>()->timer;
            auto* dealer = shot->GetComponent<MyGame::DamageDealer>();
            f.hitTimer = dealer->hitTimer;
            f.damage = dealer->Damage;
            for (int i = 0; i < 400 && shot->activeSelf(); ++i) {
                const engine::Vector3 p = shot->transform()->position();
                f.poses.insert(f.poses.end(), {p.x, p.y, shot->transform()->rotation()});
                Frames(1);
            }
            EXPECT_FALSE(shot->activeSelf()) << "back in the pool";
            return f;
        };
        const Flight fresh = fly();
        GameObject* first = g->obj();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(fresh.dynamic);
        EXPECT_EQ(std::count(fresh.shown.begin(), fresh.shown.end(), true),
                  static_cast<long>(fresh.shown.size()));
        EXPECT_GT(fresh.poses.size(), 3u);
        const float lastY = fresh.poses[fresh.poses.size() - 2];
        if (c.wall) {
            EXPECT_GT(lastY, 55) << "it flew to the wall";
        }
        EXPECT_EQ(fresh.damage, 7) << "the weapon's damage";

        const Flight reused = fly();
        EXPECT_EQ(g->obj(), first) << "the same copy, taken again";
        EXPECT_EQ(reused, fresh);
    }
}

TEST_F(GunTest, RandomizedPowerStaysWithinAQuarterOfThePower) {
    Gun* g = MakeGun(60, 0);
    g->power = 80;
    g->randomizePower = true;
    float low = 1e9f, high = 0;
    for (int i = 0; i < 300; ++i) {
        g->Fire();
        engine::DestroyImmediate(g->obj());
        low = std::min(low, g->shotPower);
        high = std::max(high, g->shotPower);
    }
    EXPECT_GE(low, 0.75f * 80);
    EXPECT_LE(high, 1.25f * 80);
    EXPECT_LT(low, 0.8f * 80) << "the draws cover the range";
    EXPECT_GT(high, 1.2f * 80);
    g->randomizePower = false;
    g->Fire();
    EXPECT_FLOAT_EQ(g->shotPower, 80);
}

TEST_F(GunTest, SwitchingTheWeaponOffFreezesTheGunsClock) {
    Gun* g = MakeGun(60, -1);
    Frames(30);
    const float waited = g->lastShotTime;
    EXPECT_NEAR(waited, 0.5f, 0.02f);
    weapon->Active(false);
    EXPECT_FALSE(g->Active);
    GameObject* last = g->obj();
    Frames(120);
    EXPECT_EQ(g->obj(), last) << "no automatic shot while off";
    EXPECT_FLOAT_EQ(g->lastShotTime, waited);
    weapon->Active(true);
    EXPECT_TRUE(g->Active);
    const std::vector<int> at = ShotFrames(g, 40);
    ASSERT_FALSE(at.empty());
    EXPECT_NEAR(at[0], 31, 1) << "it counts on from where it stopped";
}

}  // namespace
}  // namespace weapons_test
