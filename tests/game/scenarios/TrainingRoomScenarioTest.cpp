// The training room from the main menu: the player's fighter hits a dummy that never fights
// back, the damage it takes is counted, the weapon switcher steps over every weapon (a locked
// one shown, not held), the dummy hangs or stands, and a reset starts the room again.
#include <algorithm>
#include "MatchFixture.h"

#include "engine/core/Objects.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/FighterServices.h"
#include "game/fighter/SandboxScene.h"
#include "game/level_objects/RagdollSpawner.h"
#include "game/menus/TrainingRoom.h"

using namespace match_test;

namespace {

class TrainingRoomScenario : public MatchTest {
  protected:
    MyGame::TrainingRoom* Enter() {
        engine::Engine& e = app->engine();
        // As the player does: the main menu's button.
        engine::UIButton* button = nullptr;
        for (auto* b : engine::FindObjectsOfType<engine::UIButton>())
            if (b->gameObject()->name() == "TrainingButton") button = b;
        EXPECT_NE(button, nullptr) << "the main menu offers the training room";
        if (!button) return nullptr;
        button->onClick.Invoke();
        Frames(2);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), MyGame::TrainingRoom::SceneName);
        (void)e;
        return engine::FindObjectOfType<MyGame::TrainingRoom>();
    }
};

TEST_F(TrainingRoomScenario, TheDummyTakesHitsWithoutFightingBackAndTheDamageIsCounted) {
    MyGame::TrainingRoom* room = Enter();
    ASSERT_NE(room, nullptr);
    Frames(30);
    ASSERT_NE(room->player(), nullptr);
    ASSERT_NE(room->dummy(), nullptr) << "a standing dummy is there";
    EXPECT_FALSE(room->hanging());
    room->SetHanging(true);
    Frames(30);
    ASSERT_NE(room->dummy(), nullptr) << "the hanging dummy is there";
    // A held gun or bow fires by itself: a dummy holding one would shoot at the player.
    EXPECT_FALSE(room->dummy()->rightWeapon || room->dummy()->leftWeapon) << "the hanging dummy is unarmed";
    EXPECT_EQ(engine::FindObjectsOfType<MyGame::Objects::RagdollSpawner>().size(), 1u);
    EXPECT_TRUE(engine::FindObjectsOfType<MyGame::EnemyController>().empty()) << "nothing fights back";

    // The standing one keeps still, so every point of damage is the test's.
    room->SetHanging(false);
    Frames(30);
    MyGame::Stickman* dummy = room->dummy();
    ASSERT_NE(dummy, nullptr);
    EXPECT_FALSE(dummy->rightWeapon || dummy->leftWeapon) << "the standing dummy is unarmed";
    EXPECT_TRUE(engine::FindObjectsOfType<MyGame::Objects::RagdollSpawner>().empty());
    EXPECT_TRUE(engine::FindObjectsOfType<MyGame::EnemyController>().empty());
    EXPECT_EQ(room->damagePerSecond(), 0.0f);
    EXPECT_EQ(room->totalDamage(), 0.0f);

    dummy->Hit(12);
    Frames(30);
    dummy->Hit(12);
    Frames(1);
    EXPECT_FLOAT_EQ(room->totalDamage(), 24);
    EXPECT_NEAR(room->damagePerSecond(), 24.0f, 0.01f) << "two hits within the first second";
    Seconds(MyGame::TrainingRoom::DpsWindow + 0.5f);
    EXPECT_EQ(room->damagePerSecond(), 0.0f) << "hits older than the window no longer count";
    EXPECT_FLOAT_EQ(room->totalDamage(), 24);
}

TEST_F(TrainingRoomScenario, TheSwitcherStepsOverEveryWeaponAndHoldsOnlyUnlockedOnes) {
    MyGame::TrainingRoom* room = Enter();
    ASSERT_NE(room, nullptr);
    Frames(5);
    const int count = MyGame::FighterServices::WeaponCount();
    ASSERT_GT(count, 2);
    // Lock one weapon to see it offered, not held.
    const int locked = room->weapon() % (count - 1) + 1;
    player->WeaponsLocked.resize(static_cast<size_t>(count), false);
    player->WeaponsLocked[static_cast<size_t>(locked)] = true;
    std::vector<int> seen;
    int lockedSeen = 0;
    for (int i = 0; i < count - 1; ++i) {
        room->NextWeapon(1);
        Frames(2);
        seen.push_back(room->weapon());
        ASSERT_NE(room->player(), nullptr);
        if (MyGame::FighterServices::WeaponLocked(room->weapon())) {
            EXPECT_NE(room->player()->weaponIndex, room->weapon()) << "a locked weapon is shown, not held";
            ++lockedSeen;
        } else if (MyGame::FighterServices::WeaponAvailable(room->weapon())) {
            EXPECT_EQ(room->player()->weaponIndex, room->weapon());
        }
    }
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    EXPECT_GE(seen.size(), static_cast<size_t>(count - 2)) << "every weapon comes round";
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0) << "never the random entry";
    EXPECT_GE(lockedSeen, 1) << "locked weapons are shown too";

    // A reset starts the room again with the weapon shown.
    do room->NextWeapon(1);
    while (MyGame::FighterServices::WeaponLocked(room->weapon()));
    const int kept = room->weapon();
    room->Reset();
    Frames(3);
    auto* again = engine::FindObjectOfType<MyGame::TrainingRoom>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->weapon(), kept);
}

// The hanging dummy hangs by its hands from the bar for as long as nobody hits it: it neither
// swings over the bar nor drops, and takes no damage of its own (its sword spares its body).
// The choice lasts through a reset; a room entered from the menu starts with the standing one.
TEST_F(TrainingRoomScenario, TheHangingDummyHangsStillUnderItsBarAndTheStandingOneIsTheDefault) {
    MyGame::TrainingRoom* room = Enter();
    ASSERT_NE(room, nullptr);
    room->SetHanging(true);
    Frames(10);
    ASSERT_NE(room->dummy(), nullptr);
    engine::GameObject* bar = nullptr;
    for (const auto& o : engine::SceneManager::GetActiveScene().objects())
        if (o->name() == "Bar" && o->activeInHierarchy()) bar = o.get();
    ASSERT_NE(bar, nullptr);
    const float barY = bar->transform()->position().y;
    float highest = -1e9f, lowest = 1e9f;
    for (int i = 0; i < 10 * 60; ++i) {
        Frames(1);
        ASSERT_NE(room->dummy(), nullptr);
        const float y = room->dummy()->transform()->position().y;
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
    }
    EXPECT_LT(highest, barY - 1) << "it went over its bar";
    EXPECT_GT(lowest, barY - 3) << "it fell off";
    EXPECT_TRUE(room->dummy()->IsAlive());
    EXPECT_EQ(room->totalDamage(), 0.0f) << "hit by " << room->dummy()->lastHitBy();

    // It hangs by its raised hands: both fists at the crossbar and both feet off the ground,
    // still and after a shove that swings it, from which it settles back under the bar.
    engine::Transform* body = room->dummy()->transform();
    const engine::Vector2 barAt = bar->transform()->position();
    engine::Transform* fists[] = {body->Find("LeftArm/LeftHand/LeftFist"),
                                  body->Find("RightArm/RightHand/RightFist")};
    engine::Transform* feet[] = {body->Find("LeftThigh/LeftShin/LeftFoot"),
                                 body->Find("RightThigh/RightShin/RightFoot")};
    for (engine::Transform* t : {fists[0], fists[1], feet[0], feet[1]}) ASSERT_NE(t, nullptr);
    auto expectHanging = [&](const char* when) {
        for (engine::Transform* f : fists) {
            const engine::Vector2 at = f->position();
            EXPECT_NEAR(at.y, barAt.y, 0.25f) << when << ": " << f->gameObject()->name() << " off the bar";
            EXPECT_LT(std::abs(at.x - barAt.x), 1.0f) << when << ": " << f->gameObject()->name();
        }
        for (engine::Transform* f : feet)
            EXPECT_GT(f->position().y, MyGame::SandboxScene::GroundTop + 0.4f)
                << when << ": " << f->gameObject()->name() << " on the ground";
    };
    for (int i = 0; i < 3; ++i) {
        expectHanging("hanging still");
        Seconds(1);
    }
    auto* torso = body->gameObject()->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(torso, nullptr);
    torso->AddForce({12, 0}, engine::ForceMode2D::Impulse);
    float ahead = 0, behind = 0;
    for (int i = 0; i < 2 * 60; ++i) {
        Frames(1);
        ahead = std::max(ahead, body->position().x - barAt.x);
        behind = std::min(behind, body->position().x - barAt.x);
    }
    EXPECT_GT(ahead, 0.3f) << "a shove swings it";
    EXPECT_LT(behind, -0.1f) << "and it swings back past the bar";
    expectHanging("swinging");
    Seconds(8);
    EXPECT_NEAR(body->position().x, barAt.x, 0.2f) << "it comes back to hang under its bar";
    expectHanging("settled again");

    room->Reset();
    Frames(3);
    room = engine::FindObjectOfType<MyGame::TrainingRoom>();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->hanging()) << "a reset keeps the dummy";
    engine::SceneManager::LoadScene(MyGame::GameScenes::MainMenu);
    Frames(3);
    room = Enter();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->hanging()) << "the room from the menu has the standing dummy";
}

}  // namespace

// The room brings its own word table, as every scene does: in Russian nothing the player reads
// stays in English.
TEST_F(TrainingRoomScenario, SpeaksThePlayersLanguage) {
    engine::SystemLanguage::SetOverride("RU");
    MyGame::TrainingRoom* room = Enter();
    engine::SystemLanguage::SetOverride(std::nullopt);
    ASSERT_NE(room, nullptr);
    Frames(5);
    std::vector<std::string> texts;
    for (auto* t : engine::FindObjectsOfType<engine::UIText>())
        if (t->gameObject()->activeInHierarchy()) texts.push_back(t->text);
    for (const char* english : {"Training", "Damage per second", "Total damage", "Reset", "Menu", "Dagger",
                                "Sword", "Hanging dummy", "Standing dummy", "Super hit ready"})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), english), 0) << english;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("Тренировка")), 1);
}
