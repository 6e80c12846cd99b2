// The weapons whose super hit makes something (a shockwave, a bolt, a laser shot, blocks, notes,
// a push field, a shield sphere), in real matches: started by hand, each super hit does its own
// thing and puts everything back when it ends; between bots, what it makes hurts the opponent
// and never its own side.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MatchFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "game/MatchRunner.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/PlayerController.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/Stickman.h"
#include "game/weapons/DamageDealer.h"
#include "game/weapons/GravityCannon.h"
#include "game/weapons/Guitar.h"
#include "game/weapons/InfinityGauntlet.h"
#include "game/weapons/Weapon.h"

using namespace match_test;

namespace {

using MyGame::Stickman;
using MyGame::Weapon;

int LayerOf(const char* name) {
    return engine::LayerMask::NameToLayer(name);
}

// Live objects whose name starts with `prefix` (a pooled copy at rest is inactive, not live).
std::vector<engine::GameObject*> LiveNamed(const std::string& prefix) {
    std::vector<engine::GameObject*> found;
    for (const auto& o : engine::SceneManager::GetActiveScene().objects())
        if (!o->isDestroyPending() && o->activeInHierarchy() && o->name().rfind(prefix, 0) == 0)
            found.push_back(o.get());
    return found;
}

struct SuperHitCase {
    const char* weapon;  // template
    float hAxis;         // the holder's stick while the move lasts (it places blocks and notes)
    const char* hitter;  // name (prefix) of what hurts the opponent
    // Checked right after the super hit started (after its first frame for a weapon whose move
    // works frame by frame), then once it has ended.
    bool firstFrame;
    std::function<void(Weapon&, Stickman& holder)> during;
    std::function<void(Weapon&, Stickman& holder)> after;
};

// `pushed`: it leaves with an impulse (a gun's shot gets its push in the next step).
void Launched(const char* name, Weapon& w, bool pushed = true) {
    const auto shots = LiveNamed(name);
    ASSERT_EQ(shots.size(), 1u) << "one " << name << " for one super hit";
    EXPECT_EQ(shots[0]->layer(), w.gameObject()->layer()) << "on the weapon's side";
    auto* body = shots[0]->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    if (!pushed) return;
    // Along the weapon, away from the hand.
    const engine::Vector2 along = -w.transform()->up();
    EXPECT_GT(body->velocity().x * along.x + body->velocity().y * along.y, 5) << "sent out of the weapon";
}

const SuperHitCase kCases[] = {
    {"Weapon_Hammer",
     0,
     "Shockwave_Hammer",
     false,
     [](Weapon& w, Stickman&) { Launched("Shockwave_Hammer", w); },
     {}},
    {"Weapon_MagicWand",
     0,
     "Projectile_MagicBolt",
     false,
     [](Weapon& w, Stickman&) { Launched("Projectile_MagicBolt", w); },
     {}},
    {"Weapon_LaserSword",
     0,
     "Projectile_LaserBolt",
     false,
     [](Weapon& w, Stickman&) {
         Launched("Projectile_LaserBolt", w, false);
         // The shot carries the blade's doubled damage.
         const auto shots = LiveNamed("Projectile_LaserBolt");
         ASSERT_FALSE(shots.empty());
         EXPECT_FLOAT_EQ(shots[0]->GetComponent<MyGame::DamageDealer>()->Damage, w.Damage);
         EXPECT_FLOAT_EQ(w.Damage, 9 * w.superHitDamageCoef);
     },
     {}},
    {"Weapon_BlockTool",
     1,
     "Block_",
     false,
     [](Weapon&, Stickman& holder) {
         const auto blocks = LiveNamed("Block_");
         ASSERT_EQ(blocks.size(), 1u);
         const engine::Vector3 at = blocks[0]->transform()->position(), from = holder.transform()->position();
         EXPECT_GE(at.x - from.x, 5 - 0.01f);
         EXPECT_LE(at.x - from.x, 7 + 0.01f);
         EXPECT_NEAR(at.y - from.y, at.x - from.x, 0.05f) << "(hAxis, 1) x the range";
         EXPECT_EQ(blocks[0]->GetComponent<MyGame::DamageDealer>()->LayersToInteract,
                   std::vector<int>{LayerOf("Enemy")});
     },
     {}},
    {"Weapon_Guitar", 1, "Note_", true,
     [](Weapon&, Stickman& holder) {
         const auto notes = LiveNamed("Note_");
         ASSERT_EQ(notes.size(), 1u) << "the first note comes with the first frame";
         const engine::Color body = holder.ragdoll()->bodyColor;
         for (auto* shape : notes[0]->GetComponentsInChildren<engine::ShapeRenderer>(true)) {
             EXPECT_FLOAT_EQ(shape->color.r, body.r);
             EXPECT_FLOAT_EQ(shape->color.b, body.b);
         }
     },
     [](Weapon&, Stickman&) { EXPECT_GE(LiveNamed("Note_").size(), 10u) << "a note every 0.2 s for 3 s"; }},
    {"Weapon_GravityCannon", 0, "PushBlast", false,
     [](Weapon& w, Stickman&) {
         auto& cannon = static_cast<MyGame::GravityCannon&>(w);
         EXPECT_FLOAT_EQ(cannon.gravityField->forceAngle, 0) << "the field turned round: it pushes";
         EXPECT_FLOAT_EQ(cannon.gravityField->forceMagnitude,
                         cannon.defaultMagnitude * cannon.superHitMagnitudeMultiplier);
         EXPECT_TRUE(cannon.PushFieldParticles->activeSelf());
         EXPECT_FALSE(cannon.AttractFieldParticles->activeSelf());
         EXPECT_EQ(cannon.PushFieldParticles->layer(), w.gameObject()->layer());
     },
     [](Weapon& w, Stickman&) {
         auto& cannon = static_cast<MyGame::GravityCannon&>(w);
         EXPECT_FLOAT_EQ(cannon.gravityField->forceAngle, cannon.defaultAngle);
         EXPECT_FLOAT_EQ(cannon.gravityField->forceMagnitude, cannon.defaultMagnitude);
         EXPECT_NE(cannon.defaultMagnitude, 0);
         EXPECT_FALSE(cannon.PushFieldParticles->activeSelf());
         EXPECT_TRUE(cannon.AttractFieldParticles->activeSelf());
     }},
    {"Weapon_PowerGlove", 0, "ShieldSphere_PowerGlove", false,
     [](Weapon& w, Stickman& holder) {
         auto& glove = static_cast<MyGame::InfinityGauntlet&>(w);
         ASSERT_TRUE(glove.shield);
         EXPECT_TRUE(glove.shield->activeInHierarchy());
         EXPECT_EQ(glove.shield->transform()->parent(), holder.transform())
             << "it goes where the holder goes";
         EXPECT_EQ(glove.shield->layer(), w.gameObject()->layer());
     },
     [](Weapon& w, Stickman&) {
         auto& glove = static_cast<MyGame::InfinityGauntlet&>(w);
         ASSERT_TRUE(glove.shield);
         EXPECT_FALSE(glove.shield->activeSelf());
     }},
};

class SpawningSuperHits : public MatchTest {
  protected:
    int WeaponIndex(const std::string& prefab) const {
        for (int i = 0; i < gd->WeaponsData.Count(); ++i)
            if (gd->WeaponsData.Weapons[static_cast<size_t>(i)].Prefab == prefab) return i;
        return -1;
    }
};

TEST_F(SpawningSuperHits, EachSuperHitDoesItsOwnThingAndPutsItBackWhenItEnds) {
    for (const SuperHitCase& c : kCases) {
        SCOPED_TRACE(c.weapon);
        // The opponent far off and still: what is checked here is the move itself.
        UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 14}});
        const int index = WeaponIndex(c.weapon);
        ASSERT_GT(index, 0) << "in the catalogue";
        gd->Player1SelectedWeapon = index;
        gd->Player2SelectedWeapon = WeaponIndex("Weapon_Sword");
        Enter(Mode::OnePlayer);

        Stickman* holder = logic->player1 ? logic->player1->GetComponent<Stickman>() : nullptr;
        ASSERT_NE(holder, nullptr);
        for (Stickman* s : engine::FindObjectsOfType<Stickman>())
            if (auto* ai = s->GetComponent<MyGame::EnemyController>()) ai->setEnabled(false);
        logic->player1->Joystick = nullptr;
        auto* weapon = dynamic_cast<Weapon*>(holder->rightWeapon.get());
        ASSERT_NE(weapon, nullptr);
        for (int f = 0; f < 600 && !weapon->Active(); ++f) Frames(1);
        ASSERT_TRUE(weapon->Active()) << "the count-down ends";
        const float damage = weapon->Damage;

        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            weapon->superHitTimer = weapon->superHitReloadingTime;
            holder->hAxis = c.hAxis;
            holder->vAxis = 0;
            weapon->SuperHit();
            ASSERT_TRUE(weapon->superHitActive());
            if (c.firstFrame) Frames(1);
            if (c.during) c.during(*weapon, *holder);
            Frames(static_cast<int>(weapon->superHitDurationTime * 60) + 5);
            if (c.after) c.after(*weapon, *holder);
            EXPECT_FALSE(weapon->superHitActive());
            EXPECT_FLOAT_EQ(weapon->Damage, damage);
            // What the move made goes in its own time, before the next round.
            Frames(4 * 60);
        }
    }
}

TEST_F(SpawningSuperHits, BetweenBotsWhatTheSuperHitMakesHurtsTheOpponentAndNeverItsOwnSide) {
    for (const SuperHitCase& c : kCases) {
        SCOPED_TRACE(c.weapon);
        int onOpponent = 0, onHolder = 0;
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            engine::Random::InitState(seed);
            MyGame::MatchRequest rq;
            rq.weapons = std::string(c.weapon) + ",Weapon_Sword";
            rq.bots = true;
            rq.aiLevel = 10;
            rq.maxSeconds = 60;
            nlohmann::json report;
            std::string error;
            ASSERT_TRUE(MyGame::MatchRunner::Play(*app, rq, report, error)) << error;
            for (const nlohmann::json& h : report["hits"]) {
                if (h["by"].get<std::string>().rfind(c.hitter, 0) != 0) continue;
                ++(h["fighter"] == "player1" ? onHolder : onOpponent);
            }
        }
        EXPECT_GE(onOpponent, 1) << "in six duels what the super hit makes lands at least once";
        EXPECT_EQ(onHolder, 0);
    }
}

}  // namespace
