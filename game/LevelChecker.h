#pragma once
// Checks every level of the catalogue before a player meets it: the file loads without a
// message, it has the fighters its mode needs, every tag it uses is one the game knows, a
// campaign level has exactly one finish line, and nothing starts inside solid ground.
#include <string>
#include <vector>

namespace MyGame {

class GameApp;

class LevelChecker {
  public:
    // One line per problem, each starting with the level's file name. `loadLog` holds the lines
    // logged while the templates loaded (they name the file they come from). Needs an
    // initialised headless app; leaves no object of the levels behind.
    static std::vector<std::string> Check(GameApp& app, const std::vector<std::string>& loadLog);
    // The tags the game reacts to; any other tag in a level is a typing mistake.
    static bool KnownTag(const std::string& tag);
};

}  // namespace MyGame
