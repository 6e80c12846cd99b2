// The fighter's weapon: the random choice, creation in the hands, pinning, layers and the
// super-hit request, against a small catalogue of test weapons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameDataManager.h"
#include "game/fighter/FighterWorld.h"
#include "game/fighter/Hinge2DIkSolver.h"
#include "game/weapons/Weapon.h"

using fighter_test::FighterWorld;
using MyGame::Stickman;
using MyGame::Weapon;

namespace {

// Records the order in which the holder asks its weapons for the super hit.
class RecordingWeapon : public Weapon {
  public:
    SR_COMPONENT(RecordingWeapon)
    static inline std::vector<std::string>* log = nullptr;
    // Writes down the parent's name, which tells the hand that holds the weapon. The log is static
    // because the weapons are built inside templates, where a test has no instance to hand it to.
    void SuperHit() override {
        if (log) log->push_back(transform()->parent()->name());
    }
};

// A fighter world with a weapon catalogue added. The base is constructed first, so the engine is
// there when the templates and the data object are made.
struct Armoury : FighterWorld {
    MyGame::Managers::GameDataManager* data = nullptr;

    // Entry 0 random, 1 one-handed, 2 locked, 3 two-handed mirrored, 4 two-handed swapped.
    Armoury() {
        auto weapon = [](const char* name) {
            engine::Templates::Register(name, [](engine::GameObject& root) {
                root.setTag("Weapon");
                // The x, y and angle are all different and none is zero, so a mirrored pose, a
                // swapped pose and an untouched one cannot be mistaken for one another.
                root.transform()->setLocalPosition({1, 2, 0.5f});
                root.transform()->setLocalRotation(30);
                root.AddComponent<engine::Rigidbody2D>()->setMass(0.2f);
                root.AddComponent<engine::FixedJoint2D>();
                root.AddComponent<RecordingWeapon>();
                // A child object, so that the layer test can tell whether the whole weapon is
                // moved to the new layer or just its root.
                engine::GameObject* blade = engine::GameObject::Create("Blade", root.transform());
                blade->setTag("Weapon");
            });
        };
        weapon("TestSword");
        weapon("TestAxe");
        engine::GameObject* o = engine::GameObject::Create("GameData");
        {
            // The inner scope keeps the batch open until the catalogue is filled, so the entries
            // are in place by the time it closes.
            engine::Engine::ActivationBatch batch;
            data = o->AddComponent<MyGame::Managers::GameDataManager>();
            auto& list = data->WeaponsData.Weapons;
            list.resize(5);
            list[1].Prefab = "TestSword";
            list[2].Prefab = "TestSword";
            list[2].LockedOnStart = true;
            list[3].Prefab = "TestAxe";
            list[3].TwoHands = list[3].LeftHandInverted = true;
            list[4].Prefab = "TestAxe";
            list[4].TwoHands = true;
        }
    }

    // The choice is written between the spawn and the first frame, because the fighter reads it
    // and creates its weapon during that frame. The returned fighter is therefore already armed,
    // if its index allows.
    Stickman* Armed(int weaponIndex, bool random = false) {
        Stickman* s = Spawn();
        s->weaponIndex = weaponIndex;
        s->RandomWeapon = random;
        Frames(1);
        return s;
    }
};

}  // namespace

TEST(StickmanWeapon, RandomChoiceSkipsTheRandomEntryAndLockedWeapons) {
    Armoury a;
    for (int i = 0; i < 40; ++i) {
        // Both ways to ask for a random weapon take turns: even rounds set RandomWeapon over a
        // valid index 3, odd rounds leave the flag off and pick entry 0. Either way the fighter's
        // index must end as 1, 3 or 4.
        Stickman* s = a.Armed(i % 2 ? 0 : 3, i % 2 == 0);
        EXPECT_NE(s->weaponIndex, 0);
        EXPECT_NE(s->weaponIndex, 2);
        EXPECT_GE(s->weaponIndex, 1);
        EXPECT_LT(s->weaponIndex, 5);
    }
}

TEST(StickmanWeapon, AnIndexOutsideTheCatalogueIsLoggedAndLeavesTheHandsEmpty) {
    Armoury a;
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    Stickman* s = a.Armed(9);
    // The sink writes into the local vector by reference, so it is taken out before that vector
    // goes away, and before later frames can add lines.
    engine::Log::SetSink({});
    EXPECT_FALSE(s->rightWeapon);
    EXPECT_FALSE(s->leftWeapon);
    // Stops the test on any other count, since the next check reads lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("weaponIndex 9"), std::string::npos) << lines[0];
    s->hAxis = 1;
    a.Frames(5);  // and it still fights
    EXPECT_TRUE(s->rightHandSolver->active);
}

TEST(StickmanWeapon, OneHandedWeaponIsPinnedToTheRightFistAndSwitchedOn) {
    Armoury a;
    Stickman* s = a.Armed(1);
    ASSERT_TRUE(s->rightWeapon);
    EXPECT_FALSE(s->leftWeapon);
    EXPECT_TRUE(s->rightWeapon->Active());
    EXPECT_FALSE(s->rightWeapon->superHitActive());
    EXPECT_EQ(s->rightWeapon->transform()->parent(), s->rightHandSolver->transform());
    // Being a child of the hand is not enough for a simulated body; the joint must also tie it to
    // that same hand's rigid body.
    ASSERT_NE(s->rightWeapon->joint, nullptr);
    EXPECT_EQ(s->rightWeapon->joint->connectedBody(),
              s->rightHandSolver->GetComponent<engine::Rigidbody2D>());
    // The fighter is tagged "Player": the weapon and its children go on "PlayerWeapon".
    const int layer = engine::LayerMask::NameToLayer("PlayerWeapon");
    EXPECT_EQ(s->rightWeapon->gameObject()->layer(), layer);
    EXPECT_EQ(s->rightWeapon->transform()->GetChild(0)->gameObject()->layer(), layer);
}

TEST(StickmanWeapon, TwoHandedCopyIsMirroredOrSwappedInTheLeftHand) {
    // Expected poses, worked from the template's (1, 2, 0.5) at 30 degrees. Entry 3 mirrors: x, y
    // and the angle change sign, giving (-1, -2) at -30. Entry 4 swaps x and y, giving (2, 1), and
    // the angle becomes 0. The depth 0.5 stays in both.
    struct Case {
        int index;
        engine::Vector3 position;
        float rotation;
    } cases[] = {{3, {-1, -2, 0.5f}, -30}, {4, {2, 1, 0.5f}, 0}};
    for (const auto& c : cases) {
        Armoury a;
        Stickman* s = a.Armed(c.index);
        ASSERT_TRUE(s->leftWeapon) << c.index;
        engine::Transform* t = s->leftWeapon->transform();
        EXPECT_EQ(t->parent(), s->leftHandSolver->transform());
        // One physics step has run since: the pinned body may have settled by a hair.
        EXPECT_NEAR(t->localPosition().x, c.position.x, 1e-3f) << c.index;
        EXPECT_NEAR(t->localPosition().y, c.position.y, 1e-3f) << c.index;
        // Compared more strictly than x and y, because 2D physics does not move anything in depth.
        EXPECT_FLOAT_EQ(t->localPosition().z, c.position.z) << c.index;
        EXPECT_NEAR(t->localRotation(), c.rotation, 1e-3f) << c.index;
        EXPECT_TRUE(s->leftWeapon->Active());
        EXPECT_EQ(s->leftWeapon->joint->connectedBody(),
                  s->leftHandSolver->GetComponent<engine::Rigidbody2D>());
    }
}

TEST(StickmanWeapon, WithALeftWeaponBothHandsFollowTheStick) {
    Armoury a;
    Stickman* s = a.Armed(4);
    // A slight push of 0.3 is enough: the hands get the full force, not a share of it.
    s->hAxis = 0.3f;
    a.Frames(1);
    for (Hinge2DIkSolver* hand : {s->rightHandSolver, s->leftHandSolver}) {
        EXPECT_TRUE(hand->active);
        EXPECT_FLOAT_EQ(hand->force(), s->handRotatonForce);
    }
    s->HandsIKActive(false);  // a weapon contact switches the hands off whatever the stick does
    // The axis still holds 0.3 here, so this frame shows that the stick does not switch the hands
    // back on.
    a.Frames(1);
    for (Hinge2DIkSolver* hand : {s->rightHandSolver, s->leftHandSolver}) {
        EXPECT_FALSE(hand->active);
        EXPECT_FLOAT_EQ(hand->force(), 0);
    }
}

TEST(StickmanWeapon, UseSuperHitAsksTheLeftWeaponFirst) {
    Armoury a;
    std::vector<std::string> log;
    RecordingWeapon::log = &log;
    Stickman* s = a.Armed(4);
    s->UseSuperHit();
    // The static pointer refers to a local vector, so it is cleared before the vector is destroyed
    // and later tests find it null.
    RecordingWeapon::log = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"LeftFist", "RightFist"}));
}

TEST(StickmanWeapon, DeathSwitchesTheWeaponObjectsOff) {
    Armoury a;
    Stickman* s = a.Armed(4);
    // No frame runs after the hit, so the weapons must be switched off within the call itself.
    s->Hit(1000);
    EXPECT_FALSE(s->rightWeapon->gameObject()->activeSelf());
    EXPECT_FALSE(s->leftWeapon->gameObject()->activeSelf());
}
