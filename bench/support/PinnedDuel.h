#pragma once
// The duel the benchmarks time and the steady-state tests count: one level, one pair of skins and
// AI levels, bots on both sides, so that its frames do not move with the catalogue's defaults or
// its random picks. Only the weapons vary.
#include "game/MatchRunner.h"

namespace bench {

inline MyGame::MatchRequest PinnedDuelRequest(const char* weapons) {
    MyGame::MatchRequest rq;
    rq.mode = "OnePlayer";
    rq.level = 0;
    rq.skins = "Ninja,Knight";
    rq.weapons = weapons;
    rq.aiLevel = 5;
    rq.botAiLevel = 5;
    rq.bots = true;
    return rq;
}

}  // namespace bench
