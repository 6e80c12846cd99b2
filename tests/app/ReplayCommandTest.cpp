// Replays through the executable: every headless match leaves one under replays/ (the newest
// 20 kept, none with --no-replay), --replay plays it back with the same report, a replay the
// build cannot play is refused with a message, and one that cannot be stored never fails the
// match.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Launch runs a headless match or a replay and returns the exit code, the error text and the
// parsed report, so that two runs can be compared. Launches within a test share one data folder,
// so replays gather in data/replays, where Stored lists them by name. The report and error files
// are replaced at each launch, while the returned Outcome keeps its own copy. Expected codes are 0
// for a played match, 1 for a replay that cannot be played and 2 for options that do not go
// together.
struct Outcome {
    int code = -1;
    std::string errors;
    json report;
};

// GoogleTest makes a new fixture object for each test, so no replays carry over from one test to
// the next.
class ReplayCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sr-replaycmd-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so pattern must be a
        // writable string and dir is taken from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    Outcome Launch(const std::string& args) {
        Outcome r;
        const fs::path report = dir / "report.json", errors = dir / "errors.txt";
        // Without this, a launch that writes no report would seem to have produced the one before
        // it.
        fs::remove(report);
        const std::string cmd = "'" SR_EXE "' --headless --data-dir '" + (dir / "data").string() + "' " +
                                args + " --report '" + report.string() + "' > /dev/null 2> '" +
                                errors.string() + "'";
        const int status = std::system(cmd.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream e(errors);
        r.errors.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
        std::ifstream in(report);
        // With exceptions off, a missing or broken report gives a discarded value, which is not an
        // object; the tests can still look at the exit code.
        r.report = json::parse(in, nullptr, false);
        // The real time taken differs from run to run and would spoil the comparison of two
        // reports.
        if (r.report.is_object()) r.report.erase("wall_seconds");
        return r;
    }
    // Directory iteration has no fixed order. The names carry the time of storing, so sorting them
    // puts the oldest first. The list is empty if replays is missing or is not a folder.
    std::vector<fs::path> Stored() const {
        std::vector<fs::path> files;
        if (fs::is_directory(dir / "data" / "replays"))
            for (const auto& f : fs::directory_iterator(dir / "data" / "replays")) files.push_back(f.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    fs::path dir;
};

// The fixed seed makes the launches play the same match.
constexpr const char* kBotDuel = "--mode OnePlayer --bots --ai-level 6 --max-seconds 20 --seed 31";

TEST_F(ReplayCommand, AMatchPlayedBackGivesTheReportItGave) {
    Outcome played = Launch(kBotDuel);
    ASSERT_EQ(played.code, 0) << played.errors;
    ASSERT_EQ(Stored().size(), 1u);
    Outcome again = Launch("--replay '" + Stored()[0].string() + "'");
    ASSERT_EQ(again.code, 0) << again.errors;
    EXPECT_EQ(again.report, played.report);
    EXPECT_EQ(Stored().size(), 1u) << "a replay played back is not stored again";

    Outcome quiet = Launch(std::string(kBotDuel) + " --no-replay");
    EXPECT_EQ(quiet.code, 0);
    EXPECT_EQ(Stored().size(), 1u) << "--no-replay stores nothing";
}

TEST_F(ReplayCommand, ABrokenReplayIsRefusedWithItsReason) {
    ASSERT_EQ(Launch(kBotDuel).code, 0);
    ASSERT_EQ(Stored().size(), 1u);
    std::string bytes;
    {
        std::ifstream in(Stored()[0], std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const fs::path bad = dir / "bad.replay";
    // Keeps the first half, so the start of the file is intact and the refusal must come from the
    // missing end.
    std::ofstream(bad, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    Outcome r = Launch("--replay '" + bad.string() + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.errors.find("cannot play the replay"), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("cut short"), std::string::npos) << r.errors;

    Outcome missing = Launch("--replay '" + (dir / "nothing.replay").string() + "'");
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.errors.find("cannot play the replay"), std::string::npos) << missing.errors;

    // Played alone this broken file ends with 1, so the 2 shows that the mix of options is what
    // gets refused.
    Outcome mixed = Launch("--replay '" + bad.string() + "' --mode Campaign");
    EXPECT_EQ(mixed.code, 2) << "a replay takes no match options";
}

TEST_F(ReplayCommand, OnlyTheNewestTwentyAreKept) {
    fs::create_directories(dir / "data" / "replays");
    // Older matches' replays, named by when they were stored.
    for (int i = 0; i < 25; ++i)
        std::ofstream(dir / "data" / "replays" /
                      ("match-20200101-0000" + std::to_string(10 + i) + "-000.replay"))
            << "old";
    ASSERT_EQ(Launch(kBotDuel).code, 0);
    const auto files = Stored();
    // The 25 old files are stamped 10 to 34, and the new match makes 26. Keeping 20 drops the six
    // oldest, 10 to 15, so 16 comes first and 19 old ones remain beside the new one.
    ASSERT_EQ(files.size(), 20u);
    EXPECT_EQ(files.front().filename(), "match-20200101-000016-000.replay") << "the oldest went first";
    EXPECT_EQ(files.back().filename().string().rfind("match-2020", 0), std::string::npos)
        << "the new match is kept";
}

TEST_F(ReplayCommand, AReplayThatCannotBeStoredIsAWarningNotAFailedMatch) {
    fs::create_directories(dir / "data");
    // A plain file under this name keeps the game from creating the folder, for root as well.
    std::ofstream(dir / "data" / "replays") << "a file where the folder should be";
    Outcome r = Launch(kBotDuel);
    EXPECT_EQ(r.code, 0) << r.errors;
    ASSERT_TRUE(r.report.is_object());
    EXPECT_TRUE(r.report.contains("result"));
    EXPECT_NE(r.errors.find("replay could not be stored"), std::string::npos) << r.errors;
}

}  // namespace
