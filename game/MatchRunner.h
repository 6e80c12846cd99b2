#pragma once
// One match played headless through the game's own scene path (menu scene, then the match
// scene), optionally with AI bots on the human fighters, reported as JSON.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace MyGame {

class GameApp;

struct MatchRequest {
    std::string mode = "OnePlayer";  // a mode name or its number
    int level = 0;
    std::string skins;    // "A,B": catalogue index or name for side 1 and side 2
    std::string weapons;  // "A,B"
    int aiLevel = 0;      // 0: the catalogue's default (random when RandomAILevel)
    bool bots = false;
    float maxSeconds = 120;  // game seconds before the match counts as timed out
};

class MatchRunner {
public:
    // Plays the match on an initialised headless app and fills `report`.
    // Returns false (with a message) when the match could not be set up.
    static bool Play(GameApp& app, const MatchRequest& request, nlohmann::json& report, std::string& error);
};

}  // namespace MyGame
