// The block tool's blocks hurt only the side its layer fights (nobody on a weapon of neither
// side); the guitar makes no note without a super hit and, during one, notes at least
// timeBetweenSpawn apart, tinted with the holder's colour, on the weapon's side.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Templates.h"
#include "engine/render/ShapeRenderer.h"
#include "game/fighter/Ragdoll.h"
#include "game/weapons/DamageDealer.h"
#include "game/weapons/Guitar.h"
#include "game/weapons/MinecraftTool.h"
#include "game/weapons/WeaponRig.h"

namespace weapons_test {
namespace {

using engine::Templates;

class SpawningWeaponTest : public WeaponTest {};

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

}  // namespace
}  // namespace weapons_test
