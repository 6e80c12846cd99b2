// The assist level: the human fighter takes softer hits, the AI reacts more slowly, the result
// says the match was helped, and an idle player lasts longer against the AI with it.
#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "MatchFixture.h"
#include "engine/core/Random.h"
#include "game/MatchRunner.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/Stickman.h"

using namespace match_test;

namespace {

using Assist = MyGame::Managers::GameDataManager::AssistLevel;

struct AssistCase {
    const char* label;
    Assist level;
    float damageShare;    // of a hit on the human fighter
    float reactionScale;  // of the AI's base delay
    const char* resultLine;
};
void PrintTo(const AssistCase& c, std::ostream* os) {
    *os << c.label;
}

class AssistTest : public MatchTest, public ::testing::WithParamInterface<AssistCase> {};

TEST_P(AssistTest, SoftensTheHumansHitsSlowsTheAiAndIsNamedWithTheResult) {
    const AssistCase& c = GetParam();
    UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 6}});
    const float baseDelay = MyGame::EnemyController{}.maxDelay;
    gd->Assist = c.level;
    Enter(Mode::OnePlayer);
    MyGame::Stickman* human = logic->Player1Stickman.get();
    auto* ai = engine::FindObjectOfType<MyGame::EnemyController>();
    ASSERT_TRUE(human && ai);
    MyGame::Stickman* opponent = ai->GetComponent<MyGame::Stickman>();

    const float before = human->CurrentHealth();
    human->Hit(20);
    EXPECT_FLOAT_EQ(before - human->CurrentHealth(), 20 * c.damageShare);
    const float opponentBefore = opponent->CurrentHealth();
    opponent->Hit(20);
    EXPECT_FLOAT_EQ(opponentBefore - opponent->CurrentHealth(), 20) << "the AI gets no help";
    EXPECT_FLOAT_EQ(ai->maxDelay, baseDelay * c.reactionScale);

    opponent->Hit(1000);
    EXPECT_EQ(ResultText(), "You Win");
    ASSERT_TRUE(ui->ResultPanel->AssistText);
    EXPECT_EQ(ui->ResultPanel->AssistText->text, c.resultLine);
}

INSTANTIATE_TEST_SUITE_P(Match, AssistTest,
                         ::testing::Values(AssistCase{"Off", Assist::Off, 1, 1, ""},
                                           AssistCase{"Light", Assist::Light, 0.65f, 1.5f, "Assist: light"},
                                           AssistCase{"Strong", Assist::Strong, 0.35f, 2.2f,
                                                      "Assist: strong"}),
                         [](const auto& info) { return std::string(info.param.label); });

// An idle human against the AI, the same seeds with and without the strong assist: the frame of
// the human's death (or the match's end, alive). The full measure runs 20 seeds from the command
// line; a few keep the direction here.
TEST_F(MatchTest, AnIdlePlayerLastsLongerWithTheStrongAssist) {
    auto survival = [&](const char* assist) {
        std::vector<int> frames;
        for (uint32_t seed : {1u, 2u, 3u, 5u, 6u}) {
            engine::Random::InitState(seed);
            MyGame::MatchRequest rq;
            rq.mode = "OnePlayer";
            rq.level = 1;  // no hazard in reach that would end the AI first
            rq.aiLevel = 5;
            rq.assist = assist;
            rq.maxSeconds = 200;
            nlohmann::json report;
            std::string error;
            EXPECT_TRUE(MyGame::MatchRunner::Play(*app, rq, report, error)) << error;
            EXPECT_EQ(report["assist"], assist);
            int at = report.value("frames", 0);
            for (const auto& d : report["deaths"])
                if (d["fighter"] == "player1") at = d["frame"].get<int>();
            frames.push_back(at);
        }
        std::sort(frames.begin(), frames.end());
        return frames[frames.size() / 2];
    };
    const int off = survival("off"), strong = survival("strong");
    EXPECT_GT(strong, off) << "median frames alive: " << strong << " with the strong assist, " << off
                           << " without";
}

TEST_F(MatchTest, AnUnknownAssistIsRefusedWithTheChoices) {
    MyGame::MatchRequest rq;
    rq.assist = "max";
    nlohmann::json report;
    std::string error;
    EXPECT_FALSE(MyGame::MatchRunner::Play(*app, rq, report, error));
    EXPECT_NE(error.find("off, light, strong"), std::string::npos) << error;
}

}  // namespace
