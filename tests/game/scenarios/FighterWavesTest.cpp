// Opponents in waves: a level with FighterWaves lets its opponents in one wave at a time, sends
// the next once a wave is beaten, gives the winners their health back and makes new opponents
// when the level's own run out.
#include <limits>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "engine/core/Objects.h"
#include "game/MatchRunner.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/Stickman.h"
#include "game/level_objects/FighterWaves.h"

using namespace match_test;
using MyGame::EnemyController;
using MyGame::FighterWaves;
using MyGame::Stickman;

namespace {

// Plays matches with FighterWaves settings given as JSON and checks, wave by wave, who stands on
// the field and with how much health. Opponents() looks at the field afresh, KillAll() beats
// whoever it returned, and the frames or seconds run in between let the next wave arrive. A list
// from Opponents() is used up before more time is run, since beaten fighters may not outlast it.
// The last test enters the game's own survival arena instead of the test level.
constexpr float kDeadly = 10000;

// The opponents on the field now (those waiting for their wave are inactive and not found).
std::vector<Stickman*> Opponents() {
    std::vector<Stickman*> out;
    // The tag matters once AttachBots has given the player's fighter an EnemyController too:
    // without it KillAll(Opponents()) would strike the player as well.
    for (EnemyController* ai : engine::FindObjectsOfType<EnemyController>())
        if (ai->CompareTag("Enemy") && !ai->gameObject()->isDestroyPending())
            if (auto* s = ai->GetComponent<Stickman>(); s && s->IsAlive()) out.push_back(s);
    return out;
}

class Waves : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        // Gives waves of 1, 2 and 3 opponents with 0.5, 0.75 and 1 of their health, so 50, 75 and
        // 100. The level's three opponents are used up by the first two waves (1 + 2), so the
        // whole third wave has to be made new.
        nlohmann::json waves = {{"type", "FighterWaves"}, {"firstWave", 1},         {"growth", 1},
                                {"wavesPerStep", 1},      {"largestWave", 3},       {"pause", 1},
                                {"healBetweenWaves", 50}, {"firstWaveHealth", 0.5}, {"healthStep", 0.25}};
        UseLevel({{"P1", "Player", 0}, {"E1", "Enemy", -10}, {"E2", "Enemy", 10}, {"E3", "Enemy", 14}},
                 std::numeric_limits<float>::quiet_NaN(), nlohmann::json::array({waves}));
    }
    void KillAll(const std::vector<Stickman*>& fighters) {
        for (Stickman* s : fighters) s->Hit(kDeadly);
    }
};

TEST_F(Waves, OneOpponentFirstThenBiggerWavesEachAfterTheLastIsBeaten) {
    Enter(Mode::Survival);
    auto* waves = logic->CurrentLevelObject()->GetComponent<FighterWaves>();
    ASSERT_NE(waves, nullptr);
    EXPECT_EQ(waves->wave, 1);
    EXPECT_EQ(waves->Waiting(), 2);
    Frames(2);
    std::vector<Stickman*> first = Opponents();
    ASSERT_EQ(first.size(), 1u) << "the arena's opponents do not all start at once";
    EXPECT_NEAR(first[0]->transform()->position().x, -10, 0.5f);
    EXPECT_FLOAT_EQ(first[0]->MaxHealth, 50) << "the first wave comes with half its health";

    KillAll(first);
    // Half a second lies inside the pause of 1; the further second below makes 1.5 and so passes
    // it.
    Seconds(0.5f);
    EXPECT_TRUE(Opponents().empty()) << "a pause between waves";
    Seconds(1);
    std::vector<Stickman*> second = Opponents();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(waves->wave, 2);
    for (Stickman* s : second) EXPECT_FLOAT_EQ(s->MaxHealth, 75);

    KillAll(second);
    Seconds(1.5f);
    std::vector<Stickman*> third = Opponents();
    EXPECT_EQ(third.size(), 3u) << "new opponents once the level's own ran out";
    for (Stickman* s : third) {
        EXPECT_TRUE(s->CompareTag("Enemy"));
        EXPECT_EQ(s->GetComponent<EnemyController>()->targetTag, "Player");
        EXPECT_FLOAT_EQ(s->MaxHealth, 100);
    }
    EXPECT_EQ(logic->Kills(), 3);
    EXPECT_FALSE(level->Completed());

    KillAll(third);
    // No frame runs after KillAll, so the kills must be counted within Hit() itself: 3 from before
    // plus 3 make 6.
    EXPECT_EQ(logic->Kills(), 6) << "refilled opponents count as kills too";
}

TEST_F(Waves, TheWinnersGetHealthBackAndTheirAiLearnsOfNewOpponents) {
    Enter(Mode::Survival);
    Frames(1);
    MyGame::MatchRunner::AttachBots(5, 5);
    Frames(2);
    Stickman* p1 = logic->Player1Stickman.get();
    ASSERT_NE(p1, nullptr);
    auto* bot = p1->GetComponent<EnemyController>();
    ASSERT_NE(bot, nullptr);
    // Leaves 30 of 100, so the 50 given back between waves makes the 80 expected below.
    p1->Hit(70);
    KillAll(Opponents());
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(p1->CurrentHealth(), 80) << "50 back, after the wave was beaten";
    for (Stickman* s : Opponents()) {
        bool known = false;
        for (auto& t : bot->potentialTargets) known = known || t.get() == s;
        EXPECT_TRUE(known) << "the player's AI goes after the new wave";
    }
    p1->Hit(kDeadly);
    Frames(2);
    EXPECT_EQ(ResultText(), "You Lose");
    // Remembered before the remaining opponents fall; the 3 seconds that follow are well past the
    // pause, so a further wave would show as a higher number.
    const int wave = logic->CurrentLevelObject()->GetComponent<FighterWaves>()->wave;
    KillAll(Opponents());
    Seconds(3);
    EXPECT_EQ(logic->CurrentLevelObject()->GetComponent<FighterWaves>()->wave, wave)
        << "no waves after the match ended";
}

TEST_F(Waves, ADuelIgnoresThem) {
    gd->twoPlayers = true;
    Enter(Mode::TwoPlayers);
    // Stays at 0, while in survival the first wave is already counted right after Enter().
    EXPECT_EQ(logic->CurrentLevelObject()->GetComponent<FighterWaves>()->wave, 0);
    EXPECT_TRUE(logic->Player2Stickman) << "the opponents are people here";
}

TEST_F(MatchTest, TheSurvivalArenaStartsWithOneOpponent) {
    Enter(Mode::Survival);  // the arena of the content, not a test level
    Frames(2);
    EXPECT_EQ(Opponents().size(), 1u);
    auto* waves = logic->CurrentLevelObject()->GetComponent<FighterWaves>();
    ASSERT_NE(waves, nullptr);
    // Shows that the arena holds others back, not that it merely has a single opponent.
    EXPECT_GT(waves->Waiting(), 0);
}

}  // namespace
