/*
 * Plays whole fights with the game's own fighter templates, weapons and ground, and judges the
 * outcome instead of single decisions. Each Arena owns an engine, seeds the random numbers and
 * registers the templates before anything is spawned. Spawn hooks each fighter's death to a shared
 * counter, and RunUntil ticks the engine until a condition holds or the game time runs out. The
 * tests record their timings as properties, so a change in pace shows up even while the limits
 * still hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameDataManager.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/FighterTemplate.h"
#include "game/fighter/SandboxScene.h"
#include "game/fighter/Stickman.h"
#include "game/weapons/WeaponTemplates.h"

using MyGame::EnemyController;
using MyGame::Stickman;

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kSwordIndex = 2;  // catalogue entry of the sword

// Real fighters on flat ground in the real loop, headless, with the game's catalogue.
class Arena {
  public:
    // The steps build on each other: the systems and the fixed step come first, then settings and
    // templates, then the ground that Spawn puts fighters on.
    explicit Arena(uint32_t seed) {
        engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
        engine.AddSystem(std::make_unique<engine::TweenSystem>());
        engine::Time::setTimeScale(1);
        engine::Time::setFixedDeltaTime(1.0f / kFramesPerSecond);
        engine::Random::InitState(seed);
        MyGame::SandboxScene::LoadProjectSettings();
        MyGame::FighterTemplate::RegisterAll();
        MyGame::WeaponTemplates::RegisterAll();
        MyGame::SandboxScene::MakeGround(MyGame::SandboxScene::GroundTop, 80);
        // Without this the level given to Spawn could be replaced by a random one.
        MyGame::Managers::GameDataManager::Instance()->RandomAILevel = false;
    }

    // A fighter of skin 1; with `targetTag` set it gets an AI of `level`.
    Stickman* Spawn(float x, const char* tag, int weaponIndex, const char* targetTag = nullptr,
                    int level = 10) {
        engine::GameObject* o =
            MyGame::SandboxScene::SpawnFighter(1, x, MyGame::SandboxScene::GroundTop, tag);
        // Passes a failed spawn on as null, so the caller has to check before using the fighter.
        if (!o) return nullptr;
        auto* s = o->GetComponent<Stickman>();
        s->weaponIndex = weaponIndex;
        // The handler keeps a pointer to this Arena, so the Arena must stay where it was built.
        // Deaths of either side add to the same count.
        s->Died.Subscribe([this](Stickman*) { ++deaths; });
        if (targetTag) {
            auto* ai = o->AddComponent<EnemyController>();
            ai->AILevel = level;
            ai->targetTag = targetTag;
        }
        return s;
    }

    void Frame() { engine.Tick(1.0f / kFramesPerSecond); }
    // Frames until `done` holds, for at most `seconds` of game time; the seconds it took or -1.
    template <class Done>
    float RunUntil(Done done, float seconds) {
        // Seconds become whole frames, rounded down: 20 s allow 1200 frames.
        const int limit = static_cast<int>(seconds * kFramesPerSecond);
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            if (done()) return static_cast<float>(frame) / kFramesPerSecond;
        }
        return -1;
    }

    engine::Engine engine;
    int deaths = 0;
};

float Distance(const Stickman* a, const Stickman* b) {
    return engine::Vector2::Distance(a->transform()->position(), b->transform()->position());
}

TEST(AiScenario, WalksUpToItsTargetAcrossFlatGroundAndStaysOnItsFeet) {
    Arena arena(3);
    Stickman* player = arena.Spawn(-8, "Player", 0);
    Stickman* ai = arena.Spawn(8, "Enemy", 0, "Player");
    ASSERT_TRUE(player && ai) << "fighter templates missing";
    // They start 16 units apart and the player has no AI, so the enemy has to cover about 10 units
    // itself.
    const float reached = arena.RunUntil([&] { return Distance(player, ai) < 6; }, 20);
    RecordProperty("seconds_to_close_in", std::to_string(reached));
    EXPECT_GT(reached, 3.0f) << "nothing happens before the first decision";
    EXPECT_LT(reached, 15.0f) << "an AI on flat ground closes in";
    EXPECT_TRUE(ai->IsAlive());
    // DeltaAngle wraps full turns, so a body rotated to 350 degrees counts as 10 degrees off
    // upright.
    EXPECT_LT(std::fabs(engine::Mathf::DeltaAngle(ai->stickBody->rotation(), 0)), 60.0f) << "upright";
}

TEST(AiScenario, TwoLevelTenSwordFightersSettleItWithinTwoMinutes) {
    constexpr int kRuns = 20;
    constexpr float kTimeLimit = 120;
    int decided = 0;
    std::ostringstream report;
    for (uint32_t seed = 1; seed <= kRuns; ++seed) {
        // A fresh Arena per seed, so neither fighters nor the death count carry over between runs.
        Arena arena(seed);
        Stickman* left = arena.Spawn(-5, "Player", kSwordIndex, "Enemy");
        Stickman* right = arena.Spawn(5, "Enemy", kSwordIndex, "Player");
        ASSERT_TRUE(left && right) << "fighter templates missing";
        // The weapons are looked for after one frame; Spawn itself just sets weaponIndex.
        arena.Frame();
        ASSERT_TRUE(left->rightWeapon && right->rightWeapon) << "both fighters hold a sword";
        const float seconds = arena.RunUntil([&] { return arena.deaths > 0; }, kTimeLimit);
        if (seconds >= 0) ++decided;
        // Each run adds an entry such as " 3:41s", or " 3:-" when nobody died in time.
        report << ' ' << seed << ':';
        if (seconds >= 0)
            report << static_cast<int>(seconds) << 's';
        else
            report << '-';
    }
    RecordProperty("seconds_to_first_death", report.str());
    // Up to two of the twenty seeds may end without a death.
    EXPECT_GE(decided, 18) << "seed:seconds to the first death" << report.str();
}

}  // namespace
