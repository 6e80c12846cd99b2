#pragma once
// One match played headless through the game's own scene path (menu scene, then the match
// scene), optionally with AI bots on the human fighters, reported as JSON.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace MyGame {

class GameApp;
namespace Replays {
struct Replay;
}

struct MatchRequest {
    std::string mode = "OnePlayer";  // a mode name or its number
    int level = 0;
    std::string skins;    // "A,B": catalogue index or name for side 1 and side 2
    std::string weapons;  // "A,B"
    int aiLevel = 0;      // opponents (side 2); 0: the catalogue's default (random when RandomAILevel)
    int botAiLevel = 0;   // the bots of side 1; 0: as aiLevel (5 when that is 0 too)
    bool bots = false;
    std::string assist = "off";  // off, light, strong (or 0..2): the match's assist level
    float maxSeconds = 120;      // game seconds before the match counts as timed out
    int maxFrames = 0;           // when > 0, the limit in frames instead of maxSeconds
};

class MatchRunner {
  public:
    // Plays the match on an initialised headless app and fills `report`.
    // Returns false (with a message) when the match could not be set up.
    static bool Play(GameApp& app, const MatchRequest& request, nlohmann::json& report, std::string& error);
    // The request that plays a stored replay's match again (the replay itself must be armed).
    static MatchRequest RequestOf(const Replays::Replay& replay);
    // Loads a replay file and checks that this build can play it; false with a message.
    static bool LoadReplay(const std::string& path, Replays::Replay& out, std::string& error);
    // Plays a replay headless with the report its match gave.
    static bool PlayReplay(GameApp& app, const std::string& path, nlohmann::json& report, std::string& error);
    // Starts a replay in the window; false (with a message) when it cannot be played.
    static bool StartReplay(GameApp& app, const std::string& path, std::string& error);
    // What Play does before its first frame: checks the request, writes the match settings
    // through the menu scene's managers and loads the match scene. False (with a message)
    // when the request does not fit the catalogue.
    static bool StartMatch(GameApp& app, const MatchRequest& request, std::string& error);
    // What Play does after each frame for the bots; a match in a window calls it too.
    static void DriveBots(const MatchRequest& request);
    // AI bots on the human fighters that have none yet: each gets the AI the opponents use,
    // aimed at the other side, and loses its joystick so the two never fight over the axes.
    // Call it each frame until the fighters exist.
    // Side 1's bots play at `side1Level`, side 2's (the second person of a duel) at `side2Level`;
    // 0 means 5.
    static void AttachBots(int side1Level, int side2Level);
    // In a campaign level the human fighters get the campaign autopilot instead: it follows the
    // level's route, fights what stands in its way and makes for the finish. Call it each frame
    // until the fighters exist.
    static void AttachAutopilots();
};

}  // namespace MyGame
