// Stick Rumble: command line entry point.
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>
#include <vector>

#include "CommandLine.h"
#include "TournamentRun.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/platform/DataDirectory.h"
#include "game/GameApp.h"
#include "game/LevelChecker.h"
#include "game/MatchRunner.h"
#include "game/core/SaveTransfer.h"
#include "game/match/MatchReplay.h"

namespace {

// A --data-dir that cannot be used is a bad argument (2); the default one failing is not.
int DataDirectoryFailure(const CommandLine& cl) {
    if (cl.dataDir.empty()) {
        std::fprintf(stderr, "stickrumble: cannot use the data directory\n");
        return 1;
    }
    std::fprintf(stderr, "stickrumble: --data-dir: cannot use \"%s\" as the data directory\n",
                 cl.dataDir.c_str());
    return 2;
}

int TransferSave(const CommandLine& cl) {
    auto dir = engine::DataDirectory::Prepare(cl.dataDir);
    if (!dir) return DataDirectoryFailure(cl);
    auto result = cl.exportSave.empty() ? MyGame::SaveTransfer::ImportSave(cl.importSave, *dir)
                                        : MyGame::SaveTransfer::ExportSave(cl.exportSave, *dir);
    std::fprintf(stderr, "%s\n", result.message.c_str());
    return result.ok ? 0 : 1;
}

MyGame::MatchRequest RequestOf(const CommandLine& cl) {
    MyGame::MatchRequest rq;
    rq.mode = cl.mode;
    rq.level = cl.level;
    rq.skins = cl.skins;
    rq.weapons = cl.weapons;
    rq.aiLevel = cl.aiLevel;
    rq.botAiLevel = cl.botAiLevel;
    rq.bots = cl.bots;
    rq.assist = cl.assist;
    rq.maxSeconds = cl.maxSeconds;
    return rq;
}

// The match of the same options in a window, to watch or screenshot; it runs until the window
// closes (or --frames), the bots playing on after the result as the panels allow.
int WatchMatch(MyGame::GameApp& app, const CommandLine& cl) {
    const MyGame::MatchRequest rq = RequestOf(cl);
    std::string error;
    if (!MyGame::MatchRunner::StartMatch(app, rq, error)) {
        std::fprintf(stderr, "stickrumble: %s\n", error.c_str());
        return 2;
    }
    app.AfterEachFrame([rq] { MyGame::MatchRunner::DriveBots(rq); });
    return app.Run(cl.frames, cl.screenshot);
}

int WriteReport(MyGame::GameApp& app, const CommandLine& cl, nlohmann::json& report);

int PlayMatch(MyGame::GameApp& app, const CommandLine& cl) {
    const MyGame::MatchRequest rq = RequestOf(cl);
    nlohmann::json report;
    std::string error;
    if (!MyGame::MatchRunner::Play(app, rq, report, error)) {
        std::fprintf(stderr, "stickrumble: %s\n", error.c_str());
        return 2;
    }
    return WriteReport(app, cl, report);
}

int WriteReport(MyGame::GameApp& app, const CommandLine& cl, nlohmann::json& report) {
    const bool saved = app.Quit();
    report["saved"] = saved;
    if (!saved) std::fprintf(stderr, "stickrumble: the progress could not be saved (see the log above)\n");
    std::string text = report.dump(2) + "\n";
    bool written;
    if (cl.report == "-") {
        written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    } else {
        std::ofstream out(cl.report, std::ios::binary);
        out << text;
        out.close();
        written = static_cast<bool>(out);
    }
    if (!written) std::fprintf(stderr, "stickrumble: cannot write the report to %s\n", cl.report.c_str());
    return written && saved ? 0 : MyGame::GameApp::ExitNotSaved;
}

// A stored match played back: in the window until it is closed, or headless with its report.
// A replay this build cannot play is refused with its reason, and the game goes on to the menu.
int PlayReplay(MyGame::GameApp& app, const CommandLine& cl) {
    std::string error;
    if (cl.headless) {
        nlohmann::json report;
        if (!MyGame::MatchRunner::PlayReplay(app, cl.replay, report, error)) {
            std::fprintf(stderr, "stickrumble: %s\n", error.c_str());
            app.Quit();
            return 1;
        }
        return WriteReport(app, cl, report);
    }
    if (!MyGame::MatchRunner::StartReplay(app, cl.replay, error)) {
        std::fprintf(stderr, "stickrumble: %s\n", error.c_str());
        if (!app.LoadStartScene()) return 1;
    }
    return app.Run(cl.frames, cl.screenshot);
}

// Loads the game headless with its log held back, checks the levels and prints their problems.
int CheckLevels(const CommandLine& cl) {
    MyGame::GameOptions options;
    options.headless = true;
    options.dataDir = cl.dataDir;
    options.contentDir = cl.contentDir;
    options.seeded = true;
    options.seed = cl.seeded ? cl.seed : 1;
    std::vector<std::string> loadLog;
    engine::Log::SetSink([&loadLog](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Info) loadLog.emplace_back(line);
    });
    MyGame::GameApp app(options);
    std::string error;
    const bool ready = app.Init(error);
    // A game reads each template file when it first needs it; a check reads them all now, so
    // that a broken one is named with its field.
    if (ready) engine::Templates::LoadIndexed();
    engine::Log::SetSink({});
    if (!ready) {
        std::fprintf(stderr, "stickrumble: %s\n", error.c_str());
        return 1;
    }
    const std::vector<std::string> problems = MyGame::LevelChecker::Check(app, loadLog);
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) std::printf("every level is fine\n");
    std::fflush(stdout);
    app.Quit();
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), cl, error)) {
        std::fprintf(stderr, "stickrumble: %s\n", error.c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!cl.exportSave.empty() || !cl.importSave.empty()) {
        if (!cl.exportSave.empty() && !cl.importSave.empty()) {
            std::fprintf(stderr, "stickrumble: --export-save and --import-save cannot be combined\n");
            return 2;
        }
        return TransferSave(cl);
    }

    // Each match of a round robin has a scratch data folder of its own; the player's is left alone.
    if (cl.tournament) return RunTournament(cl);
    if (!engine::DataDirectory::Prepare(cl.dataDir)) return DataDirectoryFailure(cl);
    if (cl.checkLevels) return CheckLevels(cl);

    MyGame::GameOptions options;
    options.headless = cl.headless;
    options.dataDir = cl.dataDir;
    options.cacheDir = cl.cacheDir;
    options.contentDir = cl.contentDir;
    options.seeded = cl.seeded;
    options.seed = cl.seed;
    options.startScene = cl.sandbox ? "Sandbox" : cl.scene;
#ifdef __EMSCRIPTEN__
    // The browser calls the frames after main has returned, so the game outlives it.
    MyGame::GameApp& app = *new MyGame::GameApp(options);
#else
    MyGame::GameApp app(options);
#endif
    if (!app.Init(error)) {
        std::fprintf(stderr, "stickrumble: %s\n", error.c_str());
        return 1;
    }
    MyGame::MatchReplay::SetRecordingEnabled(!cl.noReplay);
    if (!cl.replay.empty()) return PlayReplay(app, cl);
    if (cl.match) return cl.headless ? PlayMatch(app, cl) : WatchMatch(app, cl);
    if (!app.LoadStartScene()) return 1;
    return app.Run(cl.frames, cl.screenshot);
}
