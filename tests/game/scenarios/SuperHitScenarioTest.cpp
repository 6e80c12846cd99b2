// Every weapon's super hit in a real match: a player fighter faces a standing opponent on a flat
// floor, points the stick at it and lets the move go. The move must do its own thing (thrown,
// spun, dashed, stretched, grown or flaring), hurt the opponent while it lasts, and leave the
// weapon back in the hand, as it was, once it is over.
#include <cmath>
#include <functional>
#include <string>

#include "MatchFixture.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "game/fighter/Body.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/PlayerController.h"
#include "game/fighter/Stickman.h"
#include "game/weapons/Arrow.h"
#include "game/weapons/Claw.h"
#include "game/weapons/Flamethrower.h"
#include "game/weapons/Nunchaku.h"
#include "game/weapons/Spear.h"
#include "game/weapons/Weapon.h"

using namespace match_test;
using engine::Vector2;
using MyGame::Stickman;
using MyGame::Weapon;

namespace {

// What the test watches while the move lasts.
struct Watch {
    Weapon* weapon = nullptr;
    Stickman* holder = nullptr;
    Stickman* opponent = nullptr;
    float spinBefore = 0;  // the weapon's fastest turn in the second before the move
};

struct Case {
    const char* prefab;
    float apart;  // between the fighters at the start
    float vAxis;  // the stick's up component (the throw's lift)
    const char* doing;
    bool throws;        // it leaves the hand
    bool hurtsMidMove;  // the hurt must come in a frame of the move's own thing, not just after it
    // True in a frame where the move is plainly doing its own thing.
    std::function<bool(const Watch&)> ownThing;
};

float FromHand(const Weapon* w) {
    return (Vector2(w->transform()->position()) - Vector2(w->handTransform->position())).magnitude();
}
bool Thrown(const Watch& s) {
    return !s.weapon->joint->isConnected() && FromHand(s.weapon) > 1.5f;
}
bool Spinning(const Watch& s) {
    const float spin = std::fabs(s.weapon->rbody->angularVelocity());
    return spin > 300 && spin > 2 * s.spinBefore;
}

class SuperHitScenario : public MatchTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SuperHitScenario, DoesItsOwnThingHurtsTheOpponentAndEndsBackInTheHand) {
    const Case& c = GetParam();
    int index = -1;
    for (size_t i = 0; i < gd->WeaponsData.Weapons.size(); ++i)
        if (gd->WeaponsData.Weapons[i].Prefab == c.prefab) index = static_cast<int>(i);
    ASSERT_GT(index, 0) << c.prefab << " is in the catalogue";

    UseLevel({{"P1", "Player", -c.apart / 2}, {"E1", "Enemy", c.apart / 2}});
    gd->Player1SelectedWeapon = index;
    gd->Player2SelectedWeapon = 2;  // a sword: the opponent is armed, but stands still
    Enter(Mode::OnePlayer);
    Seconds(4.6f);  // the count-down
    Watch s;
    s.holder = logic->Player1Stickman.get();
    ASSERT_NE(s.holder, nullptr);
    for (Stickman* f : engine::FindObjectsOfType<Stickman>())
        if (f != s.holder && !f->gameObject()->isDestroyPending()) s.opponent = f;
    ASSERT_NE(s.opponent, nullptr);
    s.weapon = dynamic_cast<Weapon*>(s.holder->rightWeapon.get());
    ASSERT_NE(s.weapon, nullptr);
    ASSERT_TRUE(s.weapon->Active());
    s.holder->GetComponent<MyGame::PlayerController>()->setEnabled(false);
    // The opponent only stands: no AI, and none of its tweens on the stick.
    engine::Destroy(s.opponent->GetComponent<MyGame::EnemyController>());
    engine::Tween::Cancel(s.opponent->gameObject());
    const Weapon& w = *s.weapon;
    const engine::Vector3 scale = w.transform()->localScale();
    const float damage = w.Damage, force = w.Force;

    // Melee: the holder walks at the opponent, stick pointed at it. Throws: the holder stands
    // and tips the stick at the opponent only for the throw.
    auto point = [&](bool aim) {
        const bool on = aim || !c.throws;
        const float side =
            s.opponent->transform()->position().x > s.holder->transform()->position().x ? 1 : -1;
        s.holder->hAxis = on ? side : 0;
        s.holder->vAxis = on ? c.vAxis : 0;
        s.opponent->hAxis = s.opponent->vAxis = 0;
    };
    for (int f = 0; f < 60; ++f) {
        point(false);
        Frames(1);
        s.spinBefore = std::max(s.spinBefore, std::fabs(w.rbody->angularVelocity()));
    }

    for (Weapon* held : {s.weapon, dynamic_cast<Weapon*>(s.holder->leftWeapon.get())})
        if (held) held->superHitTimer = held->superHitReloadingTime;
    const float health = s.opponent->CurrentHealth();
    point(true);
    s.holder->UseSuperHit();
    ASSERT_TRUE(w.superHitActive());
    bool own = false, burnt = false, ownBurnt = false;
    float lostToMove = 0;  // health the opponent lost to the move itself
    int lastOwn = -1000;
    const int frames = static_cast<int>(w.superHitDurationTime * 60);
    for (int f = 0; f < frames; ++f) {
        point(false);
        const float before = s.opponent->CurrentHealth();
        Frames(1);
        if (f < frames - 2 && c.ownThing(s)) {
            own = true;
            lastOwn = f;
        }
        // A spin or a swing shows in bursts: a hit counts within a sixth of a second of one.
        if (f - lastOwn <= 10 || (own && !c.hurtsMidMove)) lostToMove += before - s.opponent->CurrentHealth();
        for (MyGame::Body* b : s.opponent->gameObject()->GetComponentsInChildren<MyGame::Body>())
            burnt |= b->burning;
        for (MyGame::Body* b : s.holder->gameObject()->GetComponentsInChildren<MyGame::Body>())
            ownBurnt |= b->burning;
    }
    EXPECT_TRUE(own) << c.doing;
    EXPECT_LT(s.opponent->CurrentHealth(), health);
    EXPECT_GT(lostToMove, 0) << "the opponent was hurt by the move: it " << c.doing;
    if (std::string(c.prefab) == "Weapon_Flamethrower") {
        EXPECT_TRUE(burnt) << "the flame set it alight";
        EXPECT_FALSE(ownBurnt) << "but not its holder";
    }

    Seconds(1);
    EXPECT_FALSE(w.superHitActive());
    EXPECT_TRUE(w.joint->isConnected()) << "back in the hand";
    EXPECT_LT(FromHand(&w), 1e-3f + (Vector2(w.transform()->localPosition()).magnitude()) * 2);
    EXPECT_FLOAT_EQ(w.Damage, damage);
    EXPECT_FLOAT_EQ(w.Force, force);
    EXPECT_NEAR(w.transform()->localScale().x, scale.x, 1e-4f);
    EXPECT_FALSE(w.w_coll->isTrigger());
    EXPECT_TRUE(w.useRecoil);
}

const Case kCases[] = {
    {"Weapon_Boomerang", 7, 0.1f, "flies out of the hand", true, true, Thrown},
    {"Weapon_CircularSaw", 7, 0.1f, "flies out of the hand", true, true, Thrown},
    {"Weapon_Scythe", 6.5f, 0.1f, "flies out of the hand", true, true, Thrown},
    {"Weapon_Shuriken", 7, 0.4f, "flies out of the hand", true, true, Thrown},
    {"Weapon_Spear", 7, 0.45f, "flies nose first out of the hand", true, true,
     [](const Watch& s) {
         auto* spear = static_cast<MyGame::Spear*>(s.weapon);
         return Thrown(s) && spear->arrow && spear->arrow->Active;
     }},
    {"Weapon_BoxingGlove", 2.2f, 0, "spins rigidly in the hand", false, true, Spinning},
    {"Weapon_CaptainShield", 2.2f, 0, "spins rigidly in the hand", false, true, Spinning},
    {"Weapon_DoubleAxe", 2.2f, 0, "spins rigidly in the hand", false, true, Spinning},
    {"Weapon_Katana", 5, 0, "throws its holder at the opponent", false, false,
     [](const Watch& s) {
         const float towards =
             s.opponent->transform()->position().x > s.holder->transform()->position().x ? 1 : -1;
         return s.holder->GetComponent<engine::Rigidbody2D>()->velocity().x * towards > 6;
     }},
    {"Weapon_Nunchaku", 2.2f, 0, "lets its chain out", false, true,
     [](const Watch& s) {
         auto* n = static_cast<MyGame::Nunchaku*>(s.weapon);
         return n->chain && std::fabs(n->chain->distance() - n->startLength * n->ropeLengthCoef) < 1e-4f;
     }},
    {"Weapon_Claw", 2.2f, 0, "grows its blades", false, true,
     [](const Watch& s) {
         auto* claw = static_cast<MyGame::Claw*>(s.weapon);
         return claw->transform()->localScale().x > claw->defaultScale.x * 1.2f;
     }},
    {"Weapon_Flamethrower", 2.6f, 0, "throws its flame three times as far", false, true,
     [](const Watch& s) {
         auto* f = static_cast<MyGame::Flamethrower*>(s.weapon);
         return std::fabs(f->damageCollider->transform()->localScale().x -
                          f->startScale.x * f->superHitCoef) < 1e-4f &&
                std::fabs(f->flame->startSpeed.y - f->defaultParticlesSpeed.y * f->superHitCoef) < 1e-4f;
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryWeapon, SuperHitScenario, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.prefab).substr(7);
                         });

}  // namespace

namespace {

class PlayerThrow : public MatchTest {};

// A person's super hit starts when the stick is let go: the throw still goes the way the stick
// pointed in the frame before, not nowhere.
TEST_F(PlayerThrow, LettingGoOfTheStickThrowsTheWayItPointed) {
    int index = -1;
    for (size_t i = 0; i < gd->WeaponsData.Weapons.size(); ++i)
        if (gd->WeaponsData.Weapons[i].Prefab == "Weapon_Boomerang") index = static_cast<int>(i);
    ASSERT_GT(index, 0);
    UseLevel({{"P1", "Player", -4}, {"E1", "Enemy", 8}});
    gd->Player1SelectedWeapon = index;
    gd->Player2SelectedWeapon = 2;
    Enter(Mode::OnePlayer);
    Seconds(4.6f);
    Stickman* holder = logic->Player1Stickman.get();
    ASSERT_NE(holder, nullptr);
    auto* controller = holder->GetComponent<MyGame::PlayerController>();
    ASSERT_TRUE(controller && controller->Joystick);
    auto* w = dynamic_cast<Weapon*>(holder->rightWeapon.get());
    ASSERT_NE(w, nullptr);
    w->superHitTimer = w->superHitReloadingTime;

    controller->Joystick->SetScriptedDirection({1, 0.2f});
    Frames(20);
    ASSERT_FALSE(w->superHitActive()) << "held, the stick only steers";
    controller->Joystick->SetScriptedDirection({0, 0});
    Frames(3);
    ASSERT_TRUE(w->superHitActive()) << "letting go asks for the super hit";
    EXPECT_FALSE(w->joint->isConnected());
    EXPECT_GT(w->rbody->velocity().x, 5) << "thrown to the right, where the stick was";
}

}  // namespace
