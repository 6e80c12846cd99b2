// The campaign as a player meets it, played by the autopilot of the bots: every level is
// finished ("GOOD JOB!") within three minutes of game time on at least one of three seeds, with
// the opponents at the levels the level sets. A level whose route needs a button, a lift or a
// ferry shows here too: the autopilot takes them from the level's route points, and the button
// of the lift level is down when its finish is reached.
#include <string>

#include <nlohmann/json.hpp>

#include "MatchFixture.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "game/MatchRunner.h"
#include "game/core/GameDataManager.h"
#include "game/level_objects/ButtonTrigger.h"
#include "game/level_objects/RoutePoint.h"
#include "game/match/CampaignAutopilot.h"

using namespace match_test;
using nlohmann::json;

namespace {

constexpr int kCampaignLevels = 12;

class CampaignAutopilotTest : public MatchTest, public ::testing::WithParamInterface<int> {};

TEST_F(CampaignAutopilotTest, EveryCampaignLevelHasARunBelow) {
    // A level added to the catalogue gets its own run by raising kCampaignLevels.
    EXPECT_EQ(gd->CampaignLevelsData.Count(), kCampaignLevels);
}

TEST_P(CampaignAutopilotTest, FinishesTheLevelOnOneOfThreeSeeds) {
    const int level = GetParam();
    ASSERT_LT(level, gd->CampaignLevelsData.Count());
    SCOPED_TRACE(gd->CampaignLevelsData.Levels[static_cast<size_t>(level)].name);
    std::string runs;
    bool finished = false;
    for (uint32_t seed = 1; seed <= 3 && !finished; ++seed) {
        engine::Random::InitState(seed);
        MyGame::MatchRequest rq;
        rq.mode = "Campaign";
        rq.level = level;
        rq.bots = true;
        rq.aiLevel = 5;  // not random: the opponents keep the levels the level gives them
        rq.maxSeconds = 180;
        json report;
        std::string error;
        ASSERT_TRUE(MyGame::MatchRunner::Play(*app, rq, report, error)) << error;
        const std::string result = report["result"].get<std::string>();
        runs += " [seed " + std::to_string(seed) + ": " + result + " after " +
                std::to_string(static_cast<int>(report["game_seconds"].get<float>())) + " s]";
        finished = result == "GOOD JOB!";
        if (!finished) continue;
        // It got there along the route: every route point was passed, every button it names is down.
        auto* pilot = engine::FindObjectOfType<MyGame::CampaignAutopilot>();
        ASSERT_NE(pilot, nullptr);
        int points = 0;
        for (MyGame::RoutePoint* p : engine::FindObjectsOfType<MyGame::RoutePoint>()) {
            ++points;
            auto* button = p->action == "press" && p->target
                               ? p->target->GetComponent<MyGame::Objects::ButtonTrigger>()
                               : nullptr;
            if (button) {
                EXPECT_TRUE(button->activated) << p->gameObject()->name();
            }
        }
        EXPECT_EQ(pilot->step(), points);
    }
    EXPECT_TRUE(finished) << runs;
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignAutopilotTest, ::testing::Range(0, kCampaignLevels));

}  // namespace
