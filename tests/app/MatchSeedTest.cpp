// Seeds of headless matches run through the executable: a launch without --seed draws a new
// one, the report names it, and that seed plays the same match again.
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
json PlayMatch(const std::string& args) {
    static int run = 0;
    const std::string tag = std::to_string(::getpid()) + "_" + std::to_string(++run);
    fs::path data = fs::temp_directory_path() / ("sr_seed_" + tag);
    fs::path report = fs::temp_directory_path() / ("sr_seed_" + tag + ".json");
    fs::remove_all(data);
    std::string cmd = "'" SR_EXE "' --headless --mode OnePlayer --bots --ai-level 5 --max-seconds 30 " +
                      args + " --data-dir '" + data.string() + "' --report '" + report.string() +
                      "' > /dev/null 2>&1";
    int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(report);
    json r = json::parse(in, nullptr, false);
    fs::remove_all(data);
    fs::remove(report);
    return r;
}

TEST(MatchSeed, EachLaunchDrawsItsOwnSeedAndTheReportedSeedPlaysTheMatchAgain) {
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

TEST(MatchSeed, AGivenSeedIsTheOneReported) {
    json r = PlayMatch("--seed 4000000000");
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["seed"], 4000000000u);
}

}  // namespace
