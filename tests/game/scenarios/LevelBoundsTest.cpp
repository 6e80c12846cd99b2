// Level bounds in a match: every level gets a box fitted around its content, and a fighter who
// leaves it dies and counts for the match like any other death.
#include <ostream>
#include <string>

#include "MatchFixture.h"
#include "engine/core/Objects.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/Stickman.h"
#include "game/level_objects/LevelBounds.h"

using namespace match_test;
using MyGame::LevelBounds;
using MyGame::Stickman;

namespace {

// Puts a fighter's whole body somewhere else at once.
void Teleport(Stickman* s, float x, float y) {
    s->transform()->setPosition({x, y, s->transform()->position().z});
}

Stickman* FirstAi() {
    auto ais = engine::FindObjectsOfType<MyGame::EnemyController>();
    return ais.empty() ? nullptr : ais[0]->GetComponent<Stickman>();
}

TEST_F(MatchTest, EveryLevelGetsBoundsFittedAroundItsContent) {
    UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 6}});
    Enter(Mode::OnePlayer);
    auto* bounds = logic->CurrentLevelObject()->GetComponent<LevelBounds>();
    ASSERT_NE(bounds, nullptr);
    ASSERT_TRUE(bounds->Fitted());
    // The floor is 120 x 2 around (0, -1); the fighters standing on it do not widen the box.
    const float m = bounds->margin;
    EXPECT_NEAR(bounds->min.x, -60 - m, 0.05f);
    EXPECT_NEAR(bounds->max.x, 60 + m, 0.05f);
    EXPECT_NEAR(bounds->min.y, -2 - m, 0.05f);
    EXPECT_NEAR(bounds->max.y, 0 + m, 0.05f);
    EXPECT_GE(m, 20.0f) << "room above for super jumps and for turned gravity";
}

struct OutCase {
    const char* label;
    bool player;  // the player leaves, else the AI opponent
    float x, y;
    const char* result;  // "" : still alive, the match goes on
};
void PrintTo(const OutCase& c, std::ostream* os) {
    *os << c.label;
}

class LeavingTheLevel : public MatchTest, public ::testing::WithParamInterface<OutCase> {};

TEST_P(LeavingTheLevel, AFighterBeyondTheBoundsDiesAndCountsForTheMatch) {
    const OutCase& c = GetParam();
    UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 6}});
    Enter(Mode::OnePlayer);
    Stickman* leaving = c.player ? logic->Player1Stickman.get() : FirstAi();
    ASSERT_NE(leaving, nullptr);
    Frames(2);
    Teleport(leaving, c.x, c.y);
    Frames(2);
    const bool dies = *c.result != '\0';
    EXPECT_EQ(leaving->IsAlive(), !dies);
    EXPECT_EQ(level->Completed(), dies);
    EXPECT_EQ(ResultText(), c.result);
    EXPECT_EQ(logic->Kills(), dies && !c.player ? 1 : 0) << "an opponent lost this way is a kill";
}

INSTANTIATE_TEST_SUITE_P(Match, LeavingTheLevel,
                         ::testing::Values(OutCase{"AiFallsBelow", false, 6, -40, "You Win"},
                                           OutCase{"AiOverTheLeftSide", false, -95, 0, "You Win"},
                                           OutCase{"AiOverTheRightSide", false, 95, 0, "You Win"},
                                           OutCase{"PlayerFallsUp", true, -6, 40, "You Lose"},
                                           OutCase{"PlayerFallsBelow", true, -6, -40, "You Lose"},
                                           OutCase{"HighJumpInside", true, -6, 10, ""}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MatchTest, FightersLostOverTheEdgeInSurvivalAreKills) {
    UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 6}, {"E2", "Enemy", 12}});
    Enter(Mode::Survival);
    Frames(2);
    for (auto* ai : engine::FindObjectsOfType<MyGame::EnemyController>())
        Teleport(ai->GetComponent<Stickman>(), 0, -60);
    Frames(2);
    EXPECT_EQ(logic->Kills(), 2);
    EXPECT_FALSE(level->Completed()) << "survival goes on while the player lives";
}

}  // namespace
