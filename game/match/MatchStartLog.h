#pragma once
// The match settings a match starts with, as one log line ("match start: {...}" with a JSON
// object): what the menus wrote, readable by people and by tests that drive the game from
// outside.
#include <string>

namespace MyGame {

class MatchStartLog {
  public:
    static constexpr const char* Prefix = "match start: ";
    // The JSON object of the current match settings and level.
    static std::string Settings();
    static void Write();
};

}  // namespace MyGame
