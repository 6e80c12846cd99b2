// The block tool's blocks hurt only the side its layer fights (nobody on a weapon of neither
// side); the guitar makes no note without a super hit and, during one, notes at least
// timeBetweenSpawn apart, tinted with the holder's colour, on the weapon's side.
// A note or a shockwave taken again from the pool moves exactly as on its first wake.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Templates.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/common/AutoDestructable.h"
#include "game/fighter/Ragdoll.h"
#include "game/weapons/DamageDealer.h"
#include "game/weapons/Guitar.h"
#include "game/weapons/Hammer.h"
#include "game/weapons/MinecraftTool.h"
#include "game/weapons/WeaponRig.h"

namespace weapons_test {
namespace {

using engine::Templates;

// What a made object (a note, a shockwave) does from one frame after its making until it is
// back in the pool: every frame's pose, and how it shows, where it belongs and how its life and
// first touch stand in that first frame.
struct Flight {
    std::vector<float> poses;  // x, y, rotation of every frame it was out
    std::vector<float> look;   // shapes shown and tinted, trails emitting, particles out
    float lifeTimer = -1, hitTimer = -1, damage = -1;
    int layer = -1;
    bool dynamic = false;
    bool operator==(const Flight&) const = default;
};

class SpawningWeaponTest : public WeaponTest {
  protected:
    Flight Follow(engine::GameObject* made) {
        Flight f;
        Frames(1);
        f.dynamic = made->GetComponent<Rigidbody2D>()->bodyType() == engine::RigidbodyType2D::Dynamic;
        for (auto* shape : made->GetComponentsInChildren<engine::ShapeRenderer>(true))
            f.look.insert(f.look.end(), {shape->enabled() ? 1.0f : 0.0f, shape->color.r, shape->color.g,
                                         shape->color.b, shape->color.a});
        for (auto* trail : made->GetComponentsInChildren<engine::TrailRenderer>(true))
            f.look.insert(f.look.end(),
                          {trail->emitting ? 1.0f : 0.0f, trail->startColor.g, trail->endColor.a});
        for (auto* ps : made->GetComponentsInChildren<engine::ParticleSystem>(true))
            f.look.push_back(static_cast<float>(ps->particleCount()));
        f.lifeTimer = made->GetComponent<Utilities::AutoDestructable>()->timer;
        auto* dealer = made->GetComponent<MyGame::DamageDealer>();
        f.hitTimer = dealer->hitTimer;
        f.damage = dealer->Damage;
        f.layer = made->layer();
        for (int i = 0; i < 400 && made->activeSelf(); ++i) {
            const engine::Vector3 p = made->transform()->position();
            f.poses.insert(f.poses.end(), {p.x, p.y, made->transform()->rotation()});
            Frames(1);
        }
        EXPECT_FALSE(made->activeSelf()) << "back in the pool";
        return f;
    }
};

TEST_F(SpawningWeaponTest, ABlockHurtsTheSideTheToolFightsAndNobodyForAToolOfNeitherSide) {
    struct Case {
        const char* holderTag;
        std::vector<int> layers;  // what the block's filter holds
    };
    const Case cases[] = {{"Player", {Layer("Enemy")}}, {"Enemy", {Layer("Player")}}, {"Line", {}}};
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holderTag);
        RigFighter holder = MakeFighter(c.holderTag, {0, y}, 0);
        auto* tool = MakeHeldWeapon<MyGame::MinecraftTool>(holder, {0.5f, y});
        tool->objectsPrefabs = {Templates::Find("Block_Stone")};
        ASSERT_TRUE(tool->objectsPrefabs[0]);
        Arm();
        tool->superHitTimer = tool->superHitReloadingTime;
        holder.stickman->hAxis = -1;
        tool->SuperHit();
        ASSERT_TRUE(tool->spawned);
        auto* dealer = tool->spawned->GetComponent<MyGame::DamageDealer>();
        ASSERT_NE(dealer, nullptr);
        EXPECT_EQ(dealer->LayersToInteract, c.layers);
        // (hAxis, 1) times a distance of 5..7 from the holder.
        const Vector2 off =
            Vector2(tool->spawned->transform()->position()) - Vector2(holder.main->position());
        EXPECT_LE(off.x, -5 + 1e-3f);
        EXPECT_GE(off.x, -7 - 1e-3f);
        EXPECT_NEAR(off.y, -off.x, 1e-3f);

        // Not reloaded: a second request drops nothing.
        engine::GameObject* first = tool->spawned.get();
        tool->SuperHit();
        EXPECT_EQ(tool->spawned.get(), first);
        y += 30;
    }
}

TEST_F(SpawningWeaponTest, GuitarNotesComeOnlyDuringASuperHitAndAtLeastTheWaitApart) {
    RigFighter holder = MakeFighter("Player", {0, 0}, 0);
    holder.stickman->ragdoll()->bodyColor = engine::Color(0.2f, 0.7f, 0.3f, 1);
    auto* guitar = MakeHeldWeapon<MyGame::Guitar>(holder, {0.5f, 0});
    guitar->notesPrefabs = {Templates::Find("Note_Single"), Templates::Find("Note_Double")};
    Arm();
    holder.stickman->hAxis = 1;

    // However long its timer runs, no super hit means no note.
    Seconds(5);
    EXPECT_GT(guitar->spawnTimer, 4.9f);
    EXPECT_FALSE(guitar->lastNote);

    guitar->superHitTimer = guitar->superHitReloadingTime;
    guitar->SuperHit();
    ASSERT_TRUE(guitar->superHitActive());
    std::vector<float> at;  // seconds after the start of the move
    engine::GameObject* last = nullptr;
    const int frames = static_cast<int>(guitar->superHitDurationTime * 60) + 60;
    for (int f = 1; f <= frames; ++f) {
        Frames(1);
        if (guitar->lastNote.get() == last) continue;
        last = guitar->lastNote.get();
        ASSERT_NE(last, nullptr);
        at.push_back(static_cast<float>(f) / 60);
        EXPECT_EQ(last->layer(), Layer("PlayerWeapon"));
        for (auto* shape : last->GetComponentsInChildren<engine::ShapeRenderer>(true)) {
            EXPECT_FLOAT_EQ(shape->color.r, 0.2f);
            EXPECT_FLOAT_EQ(shape->color.g, 0.7f);
            EXPECT_FLOAT_EQ(shape->color.b, 0.3f);
        }
    }
    ASSERT_FALSE(at.empty());
    EXPECT_FLOAT_EQ(at.front(), 1.0f / 60) << "the first note in the move's first frame";
    for (size_t i = 1; i < at.size(); ++i)
        EXPECT_GE(at[i] - at[i - 1], guitar->timeBetweenSpawn - 1e-4f) << i;
    EXPECT_LE(at.back(), guitar->superHitDurationTime + 1.0f / 60) << "none after the move";
    EXPECT_GE(at.size(), 12u);
    EXPECT_LE(at.size(), 16u);
}

// Notes come from the pool: one taken again, after falling through a foe or through the open,
// falls exactly as the copy did on its first wake.
TEST_F(SpawningWeaponTest, AReusedNoteFallsExactlyAsANewOne) {
    struct Case {
        const char* note;
        bool foe;  // through a foe's part below, or only through the open until its life ends
    };
    bool firstCase = true;
    for (const Case c : {Case{"Note_Single", true}, Case{"Note_Double", false}, Case{"Note_Quarter", true}}) {
        SCOPED_TRACE(::testing::Message() << c.note << (c.foe ? " through a foe" : " into the open"));
        if (!firstCase) {  // a fresh world and pool for each case
            TearDown();
            SetUp();
        }
        firstCase = false;
        engine::Physics2D::setGravity({0, -9.81f});
        RigFighter holder = MakeFighter("Player", {0, 0}, 0);
        holder.main->setBodyType(engine::RigidbodyType2D::Kinematic);  // the notes come beside it
        holder.stickman->ragdoll()->bodyColor = engine::Color(0.2f, 0.7f, 0.3f, 1);
        holder.stickman->hAxis = 1;
        auto* guitar = MakeHeldWeapon<MyGame::Guitar>(holder, {0.5f, 0});
        guitar->notesPrefabs = {Templates::Find(c.note)};
        ASSERT_TRUE(guitar->notesPrefabs[0]);
        guitar->minRange = guitar->maxRange = 5;            // always made at (5, 7.5)
        guitar->timeBetweenSpawn = guitar->spawnTimer = 5;  // one note per move, the first at once
        MyGame::Stickman* foe = nullptr;
        if (c.foe) {
            RigFighter f = MakeFighter("Enemy", {5, 0}, 1);
            f.part()->setBodyType(engine::RigidbodyType2D::Kinematic);
            f.part()->transform()->setPosition({5, 3, 0});
            foe = f.stickman;
        }
        Arm();

        auto fall = [&] {
            guitar->superHitTimer = guitar->superHitReloadingTime;
            guitar->SuperHit();
            guitar->lastNote = nullptr;
            for (int i = 0; i < 60 && !guitar->lastNote; ++i) Frames(1);
            if (!guitar->lastNote) return Flight{};
            const Flight f = Follow(guitar->lastNote.get());
            Seconds(guitar->superHitDurationTime);  // the move is over before the next one
            return f;
        };
        const float foeHealth = foe ? foe->CurrentHealth() : 0;
        const Flight fresh = fall();
        const float afterFresh = foe ? foe->CurrentHealth() : 0;
        if (foe) {
            EXPECT_LT(afterFresh, foeHealth) << "the note hurt the foe on its way down";
        }
        engine::GameObject* first = guitar->lastNote.get();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(fresh.dynamic);
        EXPECT_EQ(fresh.layer, Layer("PlayerWeapon"));
        ASSERT_GT(fresh.poses.size(), 60u);
        EXPECT_LT(fresh.poses[fresh.poses.size() - 2], 0) << "it fell past the foe's part";

        const Flight reused = fall();
        EXPECT_EQ(guitar->lastNote.get(), first) << "the same copy, taken again";
        EXPECT_EQ(reused, fresh);
        if (foe) {
            EXPECT_FLOAT_EQ(afterFresh - foe->CurrentHealth(), foeHealth - afterFresh)
                << "hurt as much again";
        }
    }
}

// The hammer's shockwaves come from the pool: one taken again, after going through a foe or
// through the open, travels exactly as the copy did on its first wake, its dust as fresh.
TEST_F(SpawningWeaponTest, AReusedShockwaveTravelsExactlyAsANewOne) {
    bool firstCase = true;
    for (const bool withFoe : {true, false}) {
        SCOPED_TRACE(withFoe ? "through a foe" : "into the open");
        if (!firstCase) {  // a fresh world and pool for each case
            TearDown();
            SetUp();
        }
        firstCase = false;
        RigFighter holder = MakeFighter("Player", {0, 0}, 0);
        holder.main->setBodyType(engine::RigidbodyType2D::Kinematic);
        auto* hammer = MakeHeldWeapon<MyGame::Hammer>(holder, {0.5f, 0});
        hammer->shockwavePrefab = Templates::Find("Shockwave_Hammer");
        ASSERT_TRUE(hammer->shockwavePrefab);
        hammer->forceCoef = -1.6f;  // down, out of the head
        MyGame::Stickman* foe = nullptr;
        if (withFoe) {
            RigFighter f = MakeFighter("Enemy", {0.5f, -5}, 1);
            f.part()->setBodyType(engine::RigidbodyType2D::Kinematic);
            f.part()->transform()->setPosition({0.5f, -5, 0});
            foe = f.stickman;
        }
        Arm();
        Frames(1);

        auto send = [&] {
            hammer->superHitTimer = hammer->superHitReloadingTime;
            hammer->SuperHit();
            if (!hammer->shockWave) return Flight{};
            const Flight f = Follow(hammer->shockWave.get());
            Seconds(hammer->superHitDurationTime);  // the move is over before the next one
            return f;
        };
        const float foeHealth = foe ? foe->CurrentHealth() : 0;
        const Flight fresh = send();
        const float afterFresh = foe ? foe->CurrentHealth() : 0;
        engine::GameObject* first = hammer->shockWave.get();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(fresh.dynamic);
        EXPECT_EQ(fresh.layer, Layer("PlayerWeapon"));
        ASSERT_GT(fresh.poses.size(), 20u);
        EXPECT_LT(fresh.poses[fresh.poses.size() - 2], -6) << "it went down past the foe's part";
        ASSERT_FALSE(fresh.look.empty());
        EXPECT_GT(fresh.look.back(), 0) << "its dust is out";
        if (foe) {
            EXPECT_LT(afterFresh, foeHealth) << "the shockwave hurt the foe";
        }

        const Flight reused = send();
        EXPECT_EQ(hammer->shockWave.get(), first) << "the same copy, taken again";
        EXPECT_EQ(reused, fresh);
        if (foe) {
            EXPECT_FLOAT_EQ(afterFresh - foe->CurrentHealth(), foeHealth - afterFresh)
                << "hurt as much again";
        }
    }
}

}  // namespace
}  // namespace weapons_test
