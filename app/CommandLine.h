#pragma once
// The executable's options.
#include <cstdint>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool headless = false;
    int frames = 0;  // 0: until the game quits (headless: one frame is 1/60 s)
    std::string dataDir;
    std::string cacheDir;
    std::string contentDir;
    std::string screenshot;
    std::string scene;  // start scene by name
    bool sandbox = false;
    bool seeded = false;
    uint32_t seed = 0;
    std::string exportSave;
    std::string importSave;
    bool checkLevels = false;  // headless, whatever else is asked

    // A headless match with a JSON report.
    bool match = false;
    std::string mode = "OnePlayer";
    int level = 0;
    std::string skins, weapons;
    int aiLevel = 0;     // the opponents (side 2)
    int botAiLevel = 0;  // side 1's bots; 0: as aiLevel
    bool bots = false;
    std::string assist = "off";  // off, light or strong
    float maxSeconds = 120;
    std::string report;  // FILE or "-"
    bool levelChosen = false;

    // A round robin of the weapons in headless matches; it reuses --weapons (the field),
    // --ai-level, --level, --seed (the first), --max-seconds and --report.
    bool tournament = false;
    int seeds = 10;  // matches per pair of weapons
    int jobs = 0;    // matches at once; 0: one per core

    std::string replay;     // a stored replay to play back (in a window, or headless with a report)
    bool noReplay = false;  // matches are not recorded

    // Fills `out`; false with a one-line message for bad arguments.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static const char* Usage();
};
