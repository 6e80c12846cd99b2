// Survival's waves: a spawner sends its opponents through its gates a wave at a time, never more
// than a few on the field at once, each set up by the match as every AI fighter; the next wave
// comes once one is beaten, bigger, and the winners get health back.
#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/MatchRunner.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/Stickman.h"
#include "game/hud/LevelNumberPanel.h"
#include "game/level_objects/OpponentSpawner.h"

using namespace match_test;
using MyGame::EnemyController;
using MyGame::OpponentSpawner;
using MyGame::Stickman;

namespace {

constexpr float kDeadly = 10000;

// The opponents on the field now.
std::vector<Stickman*> Opponents() {
    std::vector<Stickman*> out;
    for (EnemyController* ai : engine::FindObjectsOfType<EnemyController>())
        if (ai->CompareTag("Enemy") && !ai->gameObject()->isDestroyPending())
            if (auto* s = ai->GetComponent<Stickman>(); s && s->IsAlive()) out.push_back(s);
    return out;
}

void KillAll(const std::vector<Stickman*>& fighters) {
    for (Stickman* s : fighters) s->Hit(kDeadly);
}

class Spawner : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        nlohmann::json spawner = {
            {"name", "Gates"},
            {"components",
             {{{"type", "OpponentSpawner"},
               {"firstWave", 1},
               {"growth", 2},
               {"wavesPerStep", 1},
               {"largestWave", 5},
               {"maxAlive", 2},
               {"pause", 1},
               {"spawnInterval", 0.5},
               {"healBetweenWaves", 50},
               {"firstWaveHealth", 0.5},
               {"healthStep", 0.25}}}},
            {"children",
             {{{"name", "West"}, {"position", {-10, 2.4}}}, {{"name", "East"}, {"position", {10, 2.4}}}}}};
        UseLevel({{"P1", "Player", 0}}, std::numeric_limits<float>::quiet_NaN(), nlohmann::json::array(),
                 nlohmann::json::array({spawner}));
        gd->Player2SelectedSkin = 1;
    }
    OpponentSpawner* Waves() { return engine::FindObjectOfType<OpponentSpawner>(); }
    std::string Badge() {
        auto* badge = engine::FindObjectOfType<MyGame::UI::Panels::LevelNumberPanel>();
        return badge && badge->LevelNumberText ? badge->LevelNumberText->text : "";
    }
};

TEST_F(Spawner, WavesGrowAndNoMoreThanTheLimitFightAtOnce) {
    Enter(Mode::Survival);
    Frames(2);
    OpponentSpawner* waves = Waves();
    ASSERT_NE(waves, nullptr);
    std::vector<Stickman*> first = Opponents();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NEAR(first[0]->transform()->position().x, -10, 1.0f) << "through the first gate";
    EXPECT_FLOAT_EQ(first[0]->MaxHealth, 50) << "the first wave comes with half its health";
    EXPECT_EQ(Badge(), "WAVE 1");

    KillAll(first);
    Seconds(0.5f);
    EXPECT_TRUE(Opponents().empty()) << "a pause between waves";
    Seconds(1);
    EXPECT_EQ(waves->wave, 2);
    EXPECT_EQ(Badge(), "WAVE 2");
    Seconds(1);
    // Wave 2 has three, but only two may stand at once.
    std::vector<Stickman*> second = Opponents();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(waves->spawnedInWave, 2);
    Seconds(2);
    EXPECT_EQ(Opponents().size(), 2u) << "the third waits for room";
    for (Stickman* s : second) EXPECT_FLOAT_EQ(s->MaxHealth, 75);
    KillAll({second[0]});
    Seconds(1);
    EXPECT_EQ(Opponents().size(), 2u) << "the third comes in once one fell";
    EXPECT_EQ(waves->spawnedInWave, 3);
    KillAll(Opponents());
    Seconds(1.5f);
    EXPECT_EQ(waves->wave, 3);
    EXPECT_EQ(waves->WaveSize(3), 5);
    EXPECT_EQ(waves->WaveSize(9), 5) << "up to the largest wave";
    EXPECT_EQ(logic->Kills(), 4);
    EXPECT_FALSE(level->Completed());
}

TEST_F(Spawner, OpponentsAndWavesKeepTheirPaceLateOnALongClock) {
    // Frames from a beaten wave to the next (pause 1 s) and from one opponent to the next
    // (spawnInterval 0.5 s), with the game's clock near its start and after weeks of play: a
    // float clock of 2^22 s moves in half seconds, and waits read off it come early or late.
    for (const double start : {10.0, 4194304.0 + 0.3}) {
        SCOPED_TRACE(start);
        app->engine().clock().time = start;
        Enter(Mode::Survival);
        Frames(1);  // the first opponent has started
        OpponentSpawner* waves = Waves();
        ASSERT_NE(waves, nullptr);
        ASSERT_EQ(waves->spawned, 1);
        KillAll(Opponents());
        int frames = 0;
        while (waves->wave < 2 && frames < 600) {
            Frames(1);
            ++frames;
        }
        // The frame that finds the wave beaten starts the pause.
        EXPECT_EQ(frames, 1 + 60) << "the pause after a wave";
        ASSERT_EQ(waves->spawned, 2) << "the first of wave 2 comes with it";
        frames = 0;
        while (waves->spawned < 3 && frames < 600) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, 30) << "the next opponent of the wave";
    }
}

TEST_F(Spawner, EachOpponentIsSetUpAsTheMatchSetsUpEveryAiFighter) {
    gd->RandomAILevel = true;
    Enter(Mode::Survival);
    std::set<int> levels;
    const int enemyLayer = engine::LayerMask::NameToLayer("Enemy");
    for (int round = 0; round < 4; ++round) {
        Seconds(1.5f);
        for (Stickman* s : Opponents()) {
            auto* ai = s->GetComponent<EnemyController>();
            ASSERT_NE(ai, nullptr);
            EXPECT_EQ(ai->targetTag, "Player");
            EXPECT_GE(ai->AILevel, 1);
            EXPECT_LE(ai->AILevel, 10);
            levels.insert(ai->AILevel);
            EXPECT_TRUE(s->SecondPlayer);
            EXPECT_EQ(s->gameObject()->name().find(gd->SkinsData.Skins[1].Prefab), 0u)
                << "the opponents' skin: " << s->gameObject()->name();
            std::vector<engine::GameObject*> parts{s->gameObject()};
            while (!parts.empty()) {
                engine::GameObject* o = parts.back();
                parts.pop_back();
                // The weapon is a side's weapon, on a layer of its own.
                if (!o->activeInHierarchy() || o->CompareTag("Weapon")) continue;
                EXPECT_TRUE(o->CompareTag("Enemy")) << o->name();
                EXPECT_EQ(o->layer(), enemyLayer) << o->name();
                for (engine::Transform* c : o->transform()->children()) parts.push_back(c->gameObject());
            }
        }
        KillAll(Opponents());
        Seconds(1.5f);
    }
    EXPECT_GT(levels.size(), 1u) << "each draws its own AI level";
}

TEST_F(Spawner, OpponentsWaitOutTheCountDownAndTheWinnersGetHealthBack) {
    Enter(Mode::Survival);
    logic->OnCountStart();
    Frames(3);
    std::vector<Stickman*> first = Opponents();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0]->GetComponent<engine::Rigidbody2D>()->isKinematic()) << "frozen like everyone";
    logic->OnCountEnd();
    EXPECT_FALSE(first[0]->GetComponent<engine::Rigidbody2D>()->isKinematic());

    MyGame::MatchRunner::AttachBots(5, 5);
    Frames(2);
    Stickman* p1 = logic->Player1Stickman.get();
    ASSERT_NE(p1, nullptr);
    auto* bot = p1->GetComponent<EnemyController>();
    ASSERT_NE(bot, nullptr);
    p1->Hit(70);
    KillAll(Opponents());
    Seconds(2);
    EXPECT_FLOAT_EQ(p1->CurrentHealth(), 80) << "50 back, after the wave was beaten";
    ASSERT_FALSE(Opponents().empty());
    for (Stickman* s : Opponents()) {
        bool known = false;
        for (auto& t : bot->potentialTargets) known = known || t.get() == s;
        EXPECT_TRUE(known) << "the player's AI goes after the new wave";
    }
    p1->Hit(kDeadly);
    Frames(2);
    EXPECT_EQ(ResultText(), "You Lose");
    const int made = Waves()->spawned;
    KillAll(Opponents());
    Seconds(4);
    EXPECT_EQ(Waves()->spawned, made) << "no opponents after the match ended";
}

TEST_F(MatchTest, TheSurvivalArenaSendsItsOpponentsFromItsGates) {
    Enter(Mode::Survival);  // the arena of the content, not a test level
    Frames(2);
    EXPECT_EQ(Opponents().size(), 1u);
    auto* waves = engine::FindObjectOfType<OpponentSpawner>();
    ASSERT_NE(waves, nullptr);
    EXPECT_GT(waves->WaveSize(5), waves->WaveSize(1));
}

TEST_F(MatchTest, ALevelFiveBotBeatsSeveralOpponentsInTheArena) {
    // The waves start easy: over a score of seeds a level-5 bot against opponents of random
    // levels makes a few kills on the median (measured: 7 over 40 seeds). A spawner that sent
    // full-strength crowds at once, or no further waves, leaves it at one or two.
    gd->RandomAILevel = true;
    std::vector<int> kills;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        MyGame::MatchRequest rq;
        rq.mode = "Survival";
        rq.bots = true;
        rq.botAiLevel = 5;
        rq.maxSeconds = 600;
        nlohmann::json report;
        std::string error;
        ASSERT_TRUE(MyGame::MatchRunner::Play(*app, rq, report, error)) << error;
        EXPECT_NE(report["result"], "Timeout");
        kills.push_back(report["kills"].get<int>());
    }
    std::sort(kills.begin(), kills.end());
    std::string all;
    for (int k : kills) all += " " + std::to_string(k);
    EXPECT_GE((kills[9] + kills[10]) / 2.0, 4.0) << all;
}

}  // namespace
