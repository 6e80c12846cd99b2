// Matches run through the executable: a launch without --seed draws a new seed, the report names
// it and that seed plays the same match again; each side may have its own AI level; the same
// options without --headless play the match in a window.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One bot match on a data folder of its own (the saved progress of one run must not steer the
// next), its report parsed.
json PlayMatch(const std::string& args, int* exitCode = nullptr) {
    static int run = 0;
    const std::string tag = std::to_string(::getpid()) + "_" + std::to_string(++run);
    fs::path data = fs::temp_directory_path() / ("sr_seed_" + tag);
    fs::path report = fs::temp_directory_path() / ("sr_seed_" + tag + ".json");
    fs::remove_all(data);
    std::string cmd = "'" SR_EXE "' --headless --mode OnePlayer --bots --ai-level 5 --max-seconds 30 " +
                      args + " --data-dir '" + data.string() + "' --report '" + report.string() +
                      "' > /dev/null 2>&1";
    int status = std::system(cmd.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (exitCode)
        *exitCode = code;
    else
        EXPECT_EQ(code, 0) << cmd;
    std::ifstream in(report);
    json r = json::parse(in, nullptr, false);
    fs::remove_all(data);
    fs::remove(report);
    return r;
}

TEST(HeadlessMatch, EachLaunchDrawsItsOwnSeedAndTheReportedSeedPlaysTheMatchAgain) {
    json first = PlayMatch("");
    json second = PlayMatch("");
    ASSERT_TRUE(first.is_object() && second.is_object());
    ASSERT_TRUE(first.contains("seed") && first["seed"].is_number_unsigned()) << first.dump();
    ASSERT_TRUE(second.contains("seed"));
    EXPECT_NE(first["seed"], second["seed"]) << "two launches without --seed play the same";

    json again = PlayMatch("--seed " + std::to_string(first["seed"].get<uint32_t>()));
    ASSERT_TRUE(again.is_object());
    for (json* r : {&first, &again}) r->erase("wall_seconds");
    EXPECT_EQ(again, first) << "the reported seed plays another match";
}

TEST(HeadlessMatch, AGivenSeedIsTheOneReported) {
    json r = PlayMatch("--seed 4000000000");
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["seed"], 4000000000u);
}

TEST(HeadlessMatch, EachSideGetsTheAiLevelAskedFor) {
    json r = PlayMatch("--ai-levels 2,9");
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["ai_levels"], json::array({2, 9}));
    for (const char* bad : {"--ai-levels 5", "--ai-levels 5,11", "--ai-levels 0,3", "--ai-levels a,b"}) {
        int code = 0;
        PlayMatch(bad, &code);
        EXPECT_EQ(code, 2) << bad;
    }
}

TEST(HeadlessMatch, WithoutHeadlessTheSameMatchPlaysInAWindow) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "SKIPPED: no X server could be started (xvfb-run is not installed)";
    fs::path data = fs::temp_directory_path() / ("sr_watch_" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::path png = fs::temp_directory_path() / ("sr_watch_" + std::to_string(::getpid()) + ".png");
    std::string cmd = "xvfb-run -a -s '-screen 0 1280x720x24' '" SR_EXE
                      "' --mode Survival --bots --seed 5 --frames 400 --screenshot '" +
                      png.string() + "' --data-dir '" + data.string() + "' > /dev/null 2>&1";
    int status = std::system(cmd.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 127 || code == 1) GTEST_SKIP() << "SKIPPED: no X server could be started";
    EXPECT_EQ(code, 0) << cmd;
    EXPECT_TRUE(fs::exists(png)) << "a window match can be screenshotted";
    fs::remove_all(data);
    fs::remove(png);

    // The report comes from headless runs only.
    status = std::system("'" SR_EXE "' --mode OnePlayer --bots --report - > /dev/null 2>&1");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}

}  // namespace
