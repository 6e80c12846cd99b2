#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "engine/core/Objects.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/GameDataManager.h"
#include "game/weapons/Dagger.h"
#include "game/weapons/Explosive.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/Sword.h"
#include "game/weapons/WeaponRig.h"

namespace weapons_test {
namespace {

using MyGame::Weapon;

bool AllTagged(const GameObject* o, const char* tag) {
    if (!o->CompareTag(tag)) return false;
    for (engine::Transform* c : o->transform()->children())
        if (!AllTagged(c->gameObject(), tag)) return false;
    return true;
}

TEST_F(WeaponTest, EveryCatalogueWeaponNamesACompleteTemplate) {
    auto* data = MyGame::Managers::GameDataManager::Instance();
    const auto& list = data->WeaponsData.Weapons;
    ASSERT_GE(list.size(), 4u);
    EXPECT_TRUE(list[0].Prefab.empty()) << "entry 0 is the random choice";
    for (size_t i = 1; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].Name);
        const GameObject* prefab = list[i].PrefabTemplate();
        ASSERT_NE(prefab, nullptr) << list[i].Prefab;
        GameObject* copy = engine::Instantiate(prefab, engine::Vector3(0, 20, 0), 0);
        auto* w = copy->GetComponent<Weapon>();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->Active());
        EXPECT_FALSE(w->superHitActive());
        EXPECT_NE(w->joint, nullptr);
        EXPECT_NE(w->rbody, nullptr);
        EXPECT_NE(w->w_coll, nullptr);
        EXPECT_NE(w->audioSource, nullptr);
        EXPECT_FALSE(w->trails.empty());
        for (auto& t : w->trails) EXPECT_FALSE(t->emitting) << "trails wait for the super hit";
        ASSERT_TRUE(w->particles);
        EXPECT_FALSE(w->particles->isPlaying());
        EXPECT_TRUE(w->HitParticles && w->SuperHitParticles);
        EXPECT_GE(copy->GetComponentsInChildren<engine::ShapeRenderer>().size(), 5u) << "drawn in several parts";
        EXPECT_TRUE(AllTagged(copy, "Weapon"));
        EXPECT_FLOAT_EQ(w->hitTimer, w->TimeBetweenHits);
    }
    EXPECT_EQ(typeid(*list[1].PrefabTemplate()->GetComponent<Weapon>()), typeid(MyGame::Dagger));
    EXPECT_EQ(typeid(*list[2].PrefabTemplate()->GetComponent<Weapon>()), typeid(MyGame::Sword));
    EXPECT_EQ(typeid(*list[3].PrefabTemplate()->GetComponent<Weapon>()), typeid(MyGame::Grenade));
    EXPECT_NE(list[3].PrefabTemplate()->GetComponent<MyGame::Explosive>(), nullptr);
}

TEST_F(WeaponTest, FightersHoldEachWeaponOnTheirSidesLayer) {
    engine::Physics2D::setGravity(savedGravity);
    MyGame::Managers::GameDataManager::Instance();
    MyGame::SandboxScene::MakeGround(0, 40);
    struct Case {
        int index;
        const char* tag;
        const char* layer;
        bool twoHands;
    };
    const Case cases[] = {{1, "Player", "PlayerWeapon", true}, {2, "Enemy", "EnemyWeapon", false},
                          {3, "Player", "PlayerWeapon", false}};
    float x = -12;
    for (const Case& c : cases) {
        GameObject* o = MyGame::SandboxScene::SpawnFighter(1, x += 8, 0, c.tag);
        auto* s = o->GetComponent<MyGame::Stickman>();
        s->weaponIndex = c.index;
        Frames(2);
        SCOPED_TRACE(c.index);
        ASSERT_TRUE(s->rightWeapon);
        EXPECT_TRUE(s->rightWeapon->Active());
        EXPECT_EQ(s->rightWeapon->stickman, s);
        EXPECT_EQ(s->rightWeapon->gameObject()->layer(), Layer(c.layer));
        EXPECT_TRUE(s->rightWeapon->joint->isConnected());
        EXPECT_EQ(static_cast<bool>(s->leftWeapon), c.twoHands);
    }
    Seconds(2);  // held weapons don't tear the fighters apart or fall off
    for (auto* s : engine::FindObjectsOfType<MyGame::Stickman>()) {
        EXPECT_TRUE(s->IsAlive());
        EXPECT_LT(engine::Vector2::Distance(s->rightWeapon->rbody->position(), s->rightHand->position()), 1.5f);
    }
}

TEST_F(WeaponTest, BarrelTemplateExplodesOnFighterLayersOnly) {
    GameObject* barrel = engine::Templates::Get(MyGame::WeaponTemplates::Barrel);
    ASSERT_NE(barrel, nullptr);
    auto* e = barrel->GetComponent<MyGame::Explosive>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->ExplodeOnCollision);
    EXPECT_TRUE(e->Interacts(Layer("Player")));
    EXPECT_TRUE(e->Interacts(Layer("EnemyGrenade")));
    EXPECT_FALSE(e->Interacts(0)) << "the ground's layer would set it off at once";
    EXPECT_EQ(e->GetComponent<Weapon>(), nullptr);
}

}  // namespace
}  // namespace weapons_test
