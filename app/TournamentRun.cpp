/*
 * Plays a weapon round robin by starting this same executable once per match and reading each JSON
 * report through a pipe. The catalogue and the options are checked first, so a bad choice ends the
 * run before any child starts. Worker threads then draw match numbers from an atomic counter, and
 * a mutex guards the outcomes and totals they share with the calling thread, which prints the
 * progress. Once the workers are joined, the outcomes are tallied in plan order and written as a
 * report and a table.
 */
#include "TournamentRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "game/Tournament.h"
#include "game/core/CatalogueLoader.h"
#include "game/core/ContentDirectory.h"
#include "game/core/GameDataManager.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using MyGame::Tournament;
using MyGame::TournamentMatch;
using MyGame::TournamentOutcome;

// Reads until end of file, which comes only when every write end is closed, so the caller must
// close its own first. An interrupted read is retried; another error ends the text at what has
// arrived.
std::string ReadAll(int fd) {
    std::string text;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            text.append(buf, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    return text;
}

// The last line a failed child wrote to its standard error, to say why it failed.
std::string LastLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last;
}

// One Runner serves all workers at once: it is filled before they start and Play is const. The
// match number keeps their data folders apart.
struct Runner {
    std::string exe;
    std::string contentDir;
    fs::path scratch;
    MyGame::TournamentSettings settings;

    // One headless match in a data folder of its own, so no saved progress carries over.
    TournamentOutcome Play(const TournamentMatch& m, size_t number) const {
        TournamentOutcome failed;
        const fs::path data = scratch / ("match" + std::to_string(number));
        // The error_code overloads keep a file system error from throwing; an exception leaving a
        // worker thread would end the whole program.
        std::error_code ec;
        fs::create_directories(data, ec);
        const fs::path errors = data / "stderr.txt";
        // These options go through CommandLine::Parse in the child. "--report -" sends the JSON
        // into the pipe, and a single --ai-level sets both sides alike.
        std::vector<std::string> args = {exe,
                                         "--headless",
                                         "--no-replay",
                                         "--mode",
                                         "TwoPlayers",
                                         "--bots",
                                         "--level",
                                         std::to_string(m.level),
                                         "--weapons",
                                         std::to_string(m.side1) + "," + std::to_string(m.side2),
                                         "--ai-level",
                                         std::to_string(settings.aiLevel),
                                         "--seed",
                                         std::to_string(m.seed),
                                         "--max-seconds",
                                         std::to_string(static_cast<int>(settings.maxSeconds)),
                                         "--data-dir",
                                         data.string(),
                                         "--report",
                                         "-"};
        // Parse refuses an empty value, so the option is left out when no directory was given. It
        // must be added before argv is built, as growing args would invalidate the pointers taken
        // from it.
        if (!contentDir.empty()) args.insert(args.end(), {"--content-dir", contentDir});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        int out[2];
        // Close-on-exec: a match started by another thread must not hold this pipe open.
        if (::pipe2(out, O_CLOEXEC) != 0) {
            failed.failure = "cannot make a pipe";
            return failed;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copy made as descriptor 1 is not close-on-exec, so it stays open in the child while
        // the pipe's original ends close.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        // Standard error goes to a file, which needs no reader; a second pipe left undrained could
        // fill up and stall the child.
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (spawned != 0) {
            ::close(out[0]);
            failed.failure = "cannot start " + exe;
            return failed;
        }
        // Read before waiting: a child whose report exceeds the pipe's buffer would block on
        // writing, and waitpid would never return.
        const std::string report = ReadAll(out[0]);
        ::close(out[0]);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        TournamentOutcome o = Tournament::Read(report);
        // The exit status overrides whatever the report said. LastLine has to run before the data
        // folder, which holds the error file, is removed.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            o.kind = TournamentOutcome::Kind::Failed;
            o.failure = (WIFEXITED(status) ? "exited " + std::to_string(WEXITSTATUS(status))
                                           : "killed by signal " + std::to_string(WTERMSIG(status))) +
                        ": " + LastLine(errors);
        }
        fs::remove_all(data, ec);
        return o;
    }
};

// Rounds to the nearest second and drops the seconds from an hour on: 125.6 gives "2m06s", 3725
// gives "1h02m".
std::string Clock(double seconds) {
    const long s = static_cast<long>(seconds + 0.5);
    char buf[32];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%ldh%02ldm", s / 3600, s / 60 % 60);
    else
        std::snprintf(buf, sizeof buf, "%ldm%02lds", s / 60, s % 60);
    return buf;
}

bool WriteText(const std::string& path, const std::string& text) {
    if (path == "-") return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Buffered text may fail to reach the disk only at this point, so the stream is tested after
    // closing.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int RunTournament(const CommandLine& cl) {
    if (!cl.contentDir.empty()) MyGame::ContentDirectory::Set(cl.contentDir);
    MyGame::Managers::GameDataManager catalogue;
    MyGame::CatalogueLoader::Load(catalogue, MyGame::ContentDirectory::Catalogue());

    std::vector<int> field;
    std::string error;
    if (!Tournament::Field(catalogue.WeaponsData, cl.weapons, field, error)) {
        std::fprintf(stderr, "stickrumble: %s\n", error.c_str());
        return 2;
    }
    MyGame::TournamentSettings settings;
    settings.seeds = cl.seeds;
    settings.firstSeed = cl.seeded ? cl.seed : 1;
    settings.aiLevel = cl.aiLevel > 0 ? cl.aiLevel : 10;
    settings.maxSeconds = cl.maxSeconds;
    settings.levelCount = catalogue.LevelsData.Count();
    // -1 stands for no chosen level.
    settings.level = cl.levelChosen ? cl.level : -1;
    if (settings.levelCount < 1) {
        std::fprintf(stderr, "stickrumble: the catalogue has no arena to play in\n");
        return 2;
    }
    // Parse cannot know the number of arenas, so the upper limit is checked here: with 12 arenas,
    // 11 is the last valid level.
    if (settings.level >= settings.levelCount) {
        std::fprintf(stderr,
                     "stickrumble: --level %d is out of range: there are %d arenas, numbered from 0\n",
                     settings.level, settings.levelCount);
        return 2;
    }

    Runner runner;
    char self[4096];
    const ssize_t len = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0) {
        std::fprintf(stderr, "stickrumble: cannot find the executable to start the matches with\n");
        return 1;
    }
    // readlink writes no terminating zero, so the length has to come from its result.
    runner.exe.assign(self, static_cast<size_t>(len));
    runner.contentDir = cl.contentDir;
    runner.settings = settings;
    std::string scratch = (fs::temp_directory_path() / "sr-tournament-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so afterwards the string holds the real folder
    // name.
    if (!::mkdtemp(scratch.data())) {
        std::fprintf(stderr, "stickrumble: cannot make a scratch folder in %s\n",
                     fs::temp_directory_path().c_str());
        return 1;
    }
    runner.scratch = scratch;

    const std::vector<TournamentMatch> plan = Tournament::Plan(field, settings);
    // outcomes[i] belongs to plan[i], whatever order the matches finish in.
    std::vector<TournamentOutcome> outcomes(plan.size());
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable changed;
    size_t done = 0, timeouts = 0, failed = 0;
    // hardware_concurrency may return 0 when the number is unknown.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t jobs =
        std::min(plan.size(), static_cast<size_t>(cl.jobs > 0 ? cl.jobs : static_cast<int>(cores)));
    std::vector<std::thread> workers;
    for (size_t j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            for (size_t i; (i = next++) < plan.size();) {
                // Played outside the lock, so that matches can overlap; only storing the result is
                // serialized.
                TournamentOutcome o = runner.Play(plan[i], i);
                std::lock_guard lock(mutex);
                timeouts += o.kind == TournamentOutcome::Kind::Timeout;
                failed += o.kind == TournamentOutcome::Kind::Failed;
                outcomes[i] = std::move(o);
                ++done;
                changed.notify_one();
            }
        });

    // The progress line: rewritten in place on a terminal, a line now and then in a log.
    const bool terminal = ::isatty(2) != 0;
    const auto start = std::chrono::steady_clock::now();
    auto lastLine = start;
    size_t lastShown = 0;
    {
        std::unique_lock lock(mutex);
        while (true) {
            // Waiting releases the mutex to the workers. The one-second limit keeps the clock
            // moving and bounds the cost of a missed notification, as done is read again after
            // each wait.
            changed.wait_for(lock, std::chrono::seconds(1));
            const auto now = std::chrono::steady_clock::now();
            const double elapsed = std::chrono::duration<double>(now - start).count();
            const bool finished = done == plan.size();
            // In a log with 200 matches, a line is due every 10 finished ones, or after 30 seconds
            // if any has finished since the last line.
            const bool due = terminal
                                 ? true
                                 : finished || done >= lastShown + std::max<size_t>(1, plan.size() / 20) ||
                                       now - lastLine > std::chrono::seconds(30);
            if (due && (done != lastShown || finished || terminal)) {
                // Assumes the pace so far holds: 20 of 100 matches in 60 seconds leaves 240.
                // Before the first result there is nothing to divide by.
                const double left = done ? elapsed * static_cast<double>(plan.size() - done) / done : 0;
                std::fprintf(stderr,
                             "%stournament: %zu/%zu matches, %zu timeouts, %zu failed, %s, about %s left%s",
                             terminal ? "\r" : "", done, plan.size(), timeouts, failed,
                             Clock(elapsed).c_str(), Clock(left).c_str(), terminal ? "\x1b[K" : "\n");
                std::fflush(stderr);
                lastShown = done;
                lastLine = now;
            }
            if (finished) break;
        }
    }
    if (terminal) std::fputs("\n", stderr);
    // The workers use locals of this function by reference, so they must end before it returns;
    // from here on the outcomes are read without the lock.
    for (auto& w : workers) w.join();
    std::error_code ec;
    fs::remove_all(runner.scratch, ec);

    const nlohmann::json tally = Tournament::Tally(catalogue.WeaponsData, field, plan, outcomes, settings);
    const std::string table = Tournament::Table(tally);
    const bool written = WriteText(cl.report, tally.dump(2) + "\n");
    if (!written) std::fprintf(stderr, "stickrumble: cannot write the report to %s\n", cl.report.c_str());
    // The table goes where the report does not: a report on standard output stays plain JSON.
    std::fputs(table.c_str(), cl.report == "-" ? stderr : stdout);
    std::fflush(stdout);
    // A failed match also gives 1, though the report is still written; timeouts do not count as
    // failures.
    if (!written) return 1;
    return failed ? 1 : 0;
}
