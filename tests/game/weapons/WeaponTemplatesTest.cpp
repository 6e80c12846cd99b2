/*
 * Checks that the weapon content fits together: catalogue entries name templates, templates build
 * complete weapons, and fighters end up holding them. The catalogue is walked towards the
 * templates in one test and the template files back towards the catalogue in another, so a gap on
 * either side shows. Other tests spawn real fighters on the ground under normal gravity, replace a
 * template with a damaged one, and set off a barrel. Weapons are chosen by their catalogue index,
 * whose entry 0 stands for the random choice, so loops over weapons start at 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/core/Objects.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/GameDataManager.h"
#include "game/fighter/FighterServices.h"
#include "game/weapons/Dagger.h"
#include "game/weapons/Explosive.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/Sword.h"
#include "game/weapons/WeaponRig.h"

namespace weapons_test {
namespace {

using MyGame::Weapon;

// A flame (a particle effect tagged "Fire", which sets fighters alight) may sit among the parts.
bool AllTagged(const GameObject* o, const char* tag) {
    // Both the tag and the particle system are needed: an object merely tagged "Fire" still fails
    // the check.
    const bool flame = o->CompareTag("Fire") && o->GetComponent<engine::ParticleSystem>();
    if (!o->CompareTag(tag) && !flame) return false;
    // The walk goes down through flames as well, so whatever hangs below a flame must pass the
    // same test.
    for (engine::Transform* c : o->transform()->children())
        if (!AllTagged(c->gameObject(), tag)) return false;
    return true;
}

// Goes from each catalogue entry to its template and inspects a fresh copy. A missing component
// would otherwise come to light only once a fighter used that weapon.
TEST_F(WeaponTest, EveryCatalogueWeaponNamesACompleteTemplate) {
    auto* data = MyGame::Managers::GameDataManager::Instance();
    const auto& list = data->WeaponsData.Weapons;
    ASSERT_GE(list.size(), 4u);
    EXPECT_TRUE(list[0].Prefab.empty()) << "entry 0 is the random choice";
    for (size_t i = 1; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].Name);
        const GameObject* prefab = list[i].PrefabTemplate();
        ASSERT_NE(prefab, nullptr) << list[i].Prefab;
        // No frame runs after this, so the checks see the copy as instantiation leaves it: in
        // nobody's hand, not active and with its effects off.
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
        EXPECT_GE(copy->GetComponentsInChildren<engine::ShapeRenderer>().size(), 5u)
            << "drawn in several parts";
        EXPECT_TRUE(AllTagged(copy, "Weapon"));
        // The timer starts at the full wait, so the first contact of a new weapon counts at once.
        EXPECT_FLOAT_EQ(w->hitTimer, w->TimeBetweenHits);
    }
    // typeid on the dereferenced component gives its exact class, where a cast would also accept a
    // derived one. These lines also pin the order of the catalogue, since index 1 has to stay the
    // dagger, 2 the sword and 3 the grenade.
    EXPECT_EQ(typeid(*list[1].PrefabTemplate()->GetComponent<Weapon>()), typeid(MyGame::Dagger));
    EXPECT_EQ(typeid(*list[2].PrefabTemplate()->GetComponent<Weapon>()), typeid(MyGame::Sword));
    EXPECT_EQ(typeid(*list[3].PrefabTemplate()->GetComponent<Weapon>()), typeid(MyGame::Grenade));
    EXPECT_NE(list[3].PrefabTemplate()->GetComponent<MyGame::Explosive>(), nullptr);
}

TEST_F(WeaponTest, FightersHoldEachWeaponOnTheirSidesLayer) {
    // The fixture turns gravity off. It is needed here, because a weapon that has come loose would
    // otherwise not fall out of the hand.
    engine::Physics2D::setGravity(savedGravity);
    MyGame::Managers::GameDataManager::Instance();
    MyGame::SandboxScene::MakeGround(0, 40);
    struct Case {
        int index;
        const char* tag;
        const char* layer;
        bool twoHands;
    };
    // The cases cover both sides, and the dagger is the one weapon here that also fills the left
    // hand.
    const Case cases[] = {{1, "Player", "PlayerWeapon", true},
                          {2, "Enemy", "EnemyWeapon", false},
                          {3, "Player", "PlayerWeapon", false}};
    float x = -12;
    for (const Case& c : cases) {
        // x grows before it is used, which puts the fighters at -4, 4 and 12, far enough apart to
        // stay out of each other's way.
        GameObject* o = MyGame::SandboxScene::SpawnFighter(1, x += 8, 0, c.tag);
        auto* s = o->GetComponent<MyGame::Stickman>();
        // The index is set before the first frame, and the two frames that follow give the fighter
        // time to equip that weapon.
        s->weaponIndex = c.index;
        Frames(2);
        SCOPED_TRACE(c.index);
        ASSERT_TRUE(s->rightWeapon);
        EXPECT_TRUE(s->rightWeapon->Active());
        auto* weapon = dynamic_cast<Weapon*>(s->rightWeapon.get());
        ASSERT_NE(weapon, nullptr) << "the slot holds a weapon of the family";
        EXPECT_EQ(weapon->stickman, s);
        EXPECT_EQ(s->rightWeapon->gameObject()->layer(), Layer(c.layer));
        EXPECT_TRUE(s->rightWeapon->joint->isConnected());
        EXPECT_EQ(static_cast<bool>(s->leftWeapon), c.twoHands);
    }
    Seconds(2);  // held weapons don't tear the fighters apart or fall off
    for (auto* s : engine::FindObjectsOfType<MyGame::Stickman>()) {
        EXPECT_TRUE(s->IsAlive());
        EXPECT_LT(engine::Vector2::Distance(dynamic_cast<Weapon*>(s->rightWeapon.get())->rbody->position(),
                                            s->rightHand->position()),
                  1.5f);
    }
}

// The reverse of the catalogue test: each JSON file in the weapons folder must load under its own
// name, be free of flaws and have an entry. A file dropped into the folder without a catalogue
// entry fails here.
TEST_F(WeaponTest, EveryWeaponFileBuildsAWeaponTheCatalogueHandsOut) {
    auto* data = MyGame::Managers::GameDataManager::Instance();
    const auto& list = data->WeaponsData.Weapons;
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(MyGame::ContentDirectory::Get() + "/templates/weapons")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        GameObject* t = engine::Templates::LoadFile(entry.path().string());
        ASSERT_NE(t, nullptr);
        // Catalogue entries refer to templates by name, so a file whose inner name differs from
        // its file name could not be matched below.
        EXPECT_EQ(t->name(), name) << "the file is named after its template";
        EXPECT_FALSE(engine::Templates::Flawed(name)) << "the file reads without a problem";
        ASSERT_NE(t->GetComponent<Weapon>(), nullptr);
        // Stays -1 when no entry names the template, which the check after the loop turns into a
        // failure.
        int index = -1;
        for (size_t i = 1; i < list.size(); ++i)
            if (list[i].Prefab == name) index = static_cast<int>(i);
        ASSERT_GT(index, 0) << "every weapon file has its catalogue entry";
        EXPECT_TRUE(MyGame::FighterServices::WeaponAvailable(index));
        GameObject* copy = engine::Instantiate(t, engine::Vector3(0, 30, 0), 0);
        auto* w = copy->GetComponent<Weapon>();
        EXPECT_NE(w->joint, nullptr);
        EXPECT_NE(w->rbody, nullptr);
        EXPECT_NE(w->w_coll, nullptr);
        EXPECT_TRUE(AllTagged(copy, "Weapon"));
    }
    // File names in one folder are distinct and each has found its entry, so equal counts mean
    // that no entry is left without a file. The 1 taken off is the random entry.
    EXPECT_EQ(files, static_cast<int>(list.size()) - 1) << "one file per weapon of the catalogue";
}

TEST_F(WeaponTest, ABadWeaponFileKeepsItsIndexButIsNeverHandedOut) {
    engine::Physics2D::setGravity(savedGravity);
    auto* data = MyGame::Managers::GameDataManager::Instance();
    const auto before = data->WeaponsData.Weapons.size();
    int grenade = -1;
    // Looks the index up by template name, so the test does not depend on the grenade's place in
    // the catalogue.
    for (size_t i = 1; i < before; ++i)
        if (data->WeaponsData.Weapons[i].Prefab == MyGame::WeaponTemplates::Grenade)
            grenade = static_cast<int>(i);
    ASSERT_GT(grenade, 0);
    // A damaged file of that weapon: one value of the wrong kind.
    auto bad = nlohmann::json::parse(R"({"name": "Weapon_Grenade", "tag": "Weapon",
        "components": [ {"type": "Rigidbody2D"}, {"type": "FixedJoint2D"}, {"type": "BoxCollider2D"},
                        {"type": "Grenade", "Damage": "lots"} ]})");
    // The load still returns a template despite the bad value. A non-null result is therefore no
    // proof of a good file, and WeaponAvailable has to make the distinction.
    ASSERT_NE(engine::Templates::LoadJson(bad, "Weapon_Grenade.json"), nullptr);
    EXPECT_EQ(data->WeaponsData.Weapons.size(), before) << "the catalogue keeps every index";
    EXPECT_FALSE(MyGame::FighterServices::WeaponAvailable(grenade));
    EXPECT_TRUE(MyGame::FighterServices::WeaponAvailable(1));
    EXPECT_FALSE(MyGame::FighterServices::WeaponAvailable(0)) << "the random entry is no weapon";
    // Indices run from 0 to before - 1, so this one lies just past the end and must be refused
    // without reading the list.
    EXPECT_FALSE(MyGame::FighterServices::WeaponAvailable(static_cast<int>(before)));

    // Unlocks the whole catalogue, so that a lock cannot be the reason why the grenade is passed
    // over.
    player->WeaponsLocked.assign(before, false);
    MyGame::SandboxScene::MakeGround(0, 400);
    GameObject* handed = MyGame::SandboxScene::SpawnFighter(1, -150, 0, "Player");
    handed->GetComponent<MyGame::Stickman>()->weaponIndex = grenade;
    std::vector<MyGame::Stickman*> drawn;
    // One draw could miss the grenade by luck. With three weapons drawn evenly, sixteen misses in
    // a row would have a chance of (2/3)^16, about 0.15 %. The fighters stand 16 apart, from -130
    // to 110.
    for (int i = 0; i < 16; ++i) {
        auto* s = MyGame::SandboxScene::SpawnFighter(1, -130 + 16.0f * i, 0, "Enemy")
                      ->GetComponent<MyGame::Stickman>();
        s->RandomWeapon = true;
        drawn.push_back(s);
    }
    Frames(2);
    auto* s = handed->GetComponent<MyGame::Stickman>();
    // The unusable choice is replaced in weaponIndex itself, so later readers of the index see the
    // weapon really held.
    EXPECT_EQ(s->weaponIndex, MyGame::FighterServices::FirstAvailableWeapon());
    ASSERT_TRUE(s->rightWeapon) << "it fights with the first available weapon";
    for (auto* d : drawn) {
        EXPECT_NE(d->weaponIndex, grenade);
        EXPECT_TRUE(d->rightWeapon);
    }
}

TEST_F(WeaponTest, BarrelRestsOnTheGroundAndGoesOffWhenAFighterTouchesIt) {
    engine::Physics2D::setGravity(savedGravity);
    MyGame::SandboxScene::MakeGround(0, 20);
    GameObject* barrel =
        engine::Instantiate(engine::Templates::Get("ExplosiveBarrel"), engine::Vector3(0, 0.6f, 0), 0);
    auto* e = barrel->GetComponent<MyGame::Explosive>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetComponent<Weapon>(), nullptr) << "a barrel pushes and bleeds but deals no damage";
    int blasts = 0;
    // Counting the events, instead of noting that one came, lets the test demand exactly one blast
    // from the touch.
    e->Exploded.Subscribe([&] { ++blasts; });
    Seconds(1);
    EXPECT_EQ(blasts, 0) << "the ground does not set it off";

    RigFighter enemy = MakeFighter("Enemy", {10, 3});
    // The fighter gets one frame while its part is still parked far away, so the contact comes
    // from the placing that follows.
    Frames(1);
    // The part is 0.5 wide and reaches from x = 0.35 to 0.85, overlapping the barrel's right side.
    // Away from the barrel is therefore +x, the sign checked below.
    Place(enemy.part(), {0.6f, 0.6f});
    Frames(1);
    EXPECT_EQ(blasts, 1);
    EXPECT_GT(enemy.part()->velocity().x, 0) << "thrown away from the barrel";
    EXPECT_FLOAT_EQ(enemy.stickman->CurrentHealth(), 100);
}

}  // namespace
}  // namespace weapons_test
