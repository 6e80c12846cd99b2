// Every arena of the catalogue gives a fight that ends: two level-5 bots, a few seeds each, and
// the match is won or lost rather than timed out. A level whose hazard keeps the fighters apart
// (a pit nobody crosses, a fire nobody passes) shows here as timeouts.
#include <string>

#include <nlohmann/json.hpp>

#include "MatchFixture.h"
#include "engine/core/Random.h"
#include "game/MatchRunner.h"
#include "game/core/GameDataManager.h"

using namespace match_test;
using nlohmann::json;

namespace {

class ArenaLevels : public MatchTest {};

TEST_F(ArenaLevels, EveryArenaEndsDecidedBetweenTwoLevelFiveBots) {
    const int levels = MyGame::Managers::GameDataManager::Instance()->LevelsData.Count();
    ASSERT_GE(levels, 8);
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE(MyGame::Managers::GameDataManager::Instance()
                         ->LevelsData.Levels[static_cast<size_t>(level)]
                         .name);
        int decided = 0;
        std::string runs;
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            engine::Random::InitState(seed);
            MyGame::MatchRequest rq;
            rq.mode = "OnePlayer";
            rq.level = level;
            rq.bots = true;
            rq.aiLevel = 5;
            rq.maxSeconds = 120;
            json report;
            std::string error;
            ASSERT_TRUE(MyGame::MatchRunner::Play(*app, rq, report, error)) << error;
            const std::string result = report["result"].get<std::string>();
            decided += result != "Timeout";
            runs += " [" + result + "]";
        }
        EXPECT_GE(decided, 5) << runs;
    }
}

}  // namespace
