// Runs the built game executable the way a player or a script would.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"

namespace {

namespace fs = std::filesystem;

// The tests here build a command line, run it through the shell with RunGame, and judge the game
// by its exit code, its printed text and the files it leaves behind. SR_EXE is a string literal
// joined into the command at compile time and holds the path of the executable. Tests that need a
// data folder get an empty one from TempDir and remove it once their checks are through. The exit
// codes expected are 0 for success, 1 for a missing display, 2 for bad arguments and 3 for a match
// whose report or progress could not be written.
struct RunResult {
    // -1 stands for a run that did not end by a normal exit; real exit codes are 0 to 255, so the
    // two cannot be mixed up.
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Blocks until the command has ended. envPrefix goes in front of the quoted executable, so it can
// be a whole wrapper such as env or xvfb-run with its options. args are split by the shell, so a
// path inside them needs its own quotes.
RunResult RunGame(const std::string& args, const std::string& envPrefix = "") {
    // The name depends on the process id alone, so runs within one process reuse the file and must
    // not overlap.
    fs::path out = fs::temp_directory_path() / ("sr_exe_" + std::to_string(::getpid()) + ".txt");
    std::string cmd = envPrefix + " '" SR_EXE "' " + args + " > '" + out.string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    RunResult r;
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
    // 512, and WEXITSTATUS turns it back into 2.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    r.output = ss.str();
    fs::remove(out);
    return r;
}

fs::path TempDir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("sr_exe_" + name + "_" + std::to_string(::getpid()));
    // Process ids come round again, so a folder left by an aborted run may have the same name; its
    // old files would steer this test.
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

TEST(Executable, HelpListsTheOptions) {
    RunResult r = RunGame("--help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--headless", "--frames", "--data-dir", "--screenshot", "--export-save"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

TEST(Executable, BadArgumentsExitNonZeroWithOneClearLine) {
    struct Case {
        const char* args;
        const char* says;
    };
    // The texts are fragments of the expected messages, so the wording around them may change. The
    // last case is well formed but points to a content folder that does not exist, and still
    // counts as a bad argument.
    for (Case c : {Case{"--frames", "--frames needs a value"}, Case{"--frames abc", "whole number"},
                   Case{"--seed -4", "--seed"}, Case{"--what", "unknown option"},
                   Case{"--headless --screenshot x.png", "cannot be used with --headless"},
                   Case{"--headless --mode OnePlayer --content-dir /nonexistent --report -",
                        "no level for this mode"}}) {
        RunResult r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << " printed: " << r.output;
    }
}

TEST(Executable, BadValuesOfTheGameItselfAreBadArgumentsToo) {
    fs::path dir = TempDir("badvalues");
    // With a regular file as a path component, dir/file/data cannot be created by anyone, root
    // included, which a mere permission bit would not ensure.
    std::ofstream(dir / "file") << "not a folder";
    const std::string unusable = (dir / "file" / "data").string();
    const std::string data = " --data-dir '" + dir.string() + "'";
    struct Case {
        std::string args;
        std::vector<std::string> says;
        std::vector<std::string> never;
    };
    // says must appear and never must not. For Plain,Zebra the message has to blame Zebra alone:
    // neither the whole list nor a quoted "Plain" may show up.
    const Case cases[] = {
        {"--headless --frames 1 --data-dir '" + unusable + "'", {"--data-dir", unusable}, {}},
        {"--export-save - --data-dir '" + unusable + "'", {"--data-dir"}, {}},
        {"--headless --mode OnePlayer --report - --data-dir '" + unusable + "'", {"--data-dir"}, {}},
        {"--headless --mode OnePlayer --report - --skins 99,Zebra" + data,
         {"\"99\" and \"Zebra\" are not"},
         {"99,Zebra"}},
        {"--headless --mode OnePlayer --report - --skins Plain,Zebra" + data,
         {"\"Zebra\" is not", "Ninja"},
         {"Plain,Zebra", "\"Plain\""}},
        {"--headless --mode OnePlayer --report - --weapons 70,Sword" + data,
         {"--weapons: \"70\" is not"},
         {}},
    };
    for (const Case& c : cases) {
        RunResult r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << " printed: " << r.output;
        for (const std::string& part : c.says)
            EXPECT_NE(r.output.find(part), std::string::npos) << c.args << " printed: " << r.output;
        for (const std::string& part : c.never)
            EXPECT_EQ(r.output.find(part), std::string::npos) << c.args << " printed: " << r.output;
    }
    fs::remove_all(dir);
}

TEST(Executable, AMatchAfterADeclinedConsentWritesNoAnalytics) {
    // The run with answer 1 is the control: it shows that this match does write analytics when
    // allowed, so the absent file after answer 0 is owed to the answer.
    for (int answer : {0, 1}) {
        fs::path data = TempDir("consent" + std::to_string(answer));
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the game starts.
        std::ofstream(data / "prefs.json") << "{\"GDPR\": " << answer << "}";
        RunResult r = RunGame("--headless --mode OnePlayer --bots --max-seconds 5 --report - --data-dir '" +
                              data.string() + "'");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(fs::exists(data / "analytics.jsonl"), answer == 1) << "consent " << answer;
        fs::remove_all(data);
    }
}

TEST(Executable, HeadlessRunEndsAndKeepsItsDataInTheGivenFolder) {
    fs::path data = TempDir("headless");
    RunResult r = RunGame("--headless --frames 120 --data-dir '" + data.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::exists(data / "prefs.json")) << "the progress is saved on quit";
    fs::remove_all(data);
}

TEST(Executable, WithoutADisplayItSaysSoAndPointsToHeadless) {
    fs::path data = TempDir("nodisplay");
    // Unsetting the variables makes the test behave alike on a desktop and on a server.
    // SDL_VIDEODRIVER goes too, as a preset driver could let SDL start without a display.
    RunResult r = RunGame("--frames 5 --data-dir '" + data.string() + "'",
                          "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("No display available"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos);
    fs::remove_all(data);
}

// Tells that the shell finds xvfb-run, not that a server can start; the screenshot test therefore
// looks at the outcome of its run as well.
bool HaveXvfb() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

TEST(Executable, ScreenshotUnderAVirtualDisplayHasRealContent) {
    if (!HaveXvfb()) GTEST_SKIP() << "SKIPPED: no X server could be started (xvfb-run is not installed)";
    fs::path data = TempDir("shot");
    fs::path png = data / "shot.png";
    RunResult r = RunGame(
        "--sandbox --frames 30 --screenshot '" + png.string() + "' --data-dir '" + data.string() + "'",
        "xvfb-run -a -s '-screen 0 1280x720x24'");
    // Has to come before the exit code is asserted, or a machine without a working X server would
    // fail the test instead of skipping it. 127 is the shell's code for a command not found.
    if (r.output.find("No display available") != std::string::npos || r.exitCode == 127)
        GTEST_SKIP() << "SKIPPED: no X server could be started: " << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(fs::exists(png));
    engine::Image image;
    ASSERT_TRUE(engine::PngCodec::Load(png.string(), image));
    EXPECT_GE(image.width, 640);
    // Looks at every seventh pixel in both directions, which is plenty to tell a drawn scene from
    // a blank one: a 1280x720 image gives 183 x 103 = 18849 samples.
    std::set<uint32_t> colours;
    for (int y = 0; y < image.height; y += 7)
        for (int x = 0; x < image.width; x += 7) {
            engine::Color32 c = image.At(x, y);
            // Packs the channels into one number so that equal colours fall together in the set:
            // red 255, green 128, blue 0 becomes 0xFF8000.
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 3u) << "the screenshot is (nearly) one flat colour";
    fs::remove_all(data);
}

TEST(Executable, AMatchWhoseReportOrProgressCannotBeWrittenExitsThree) {
    const std::string match = "--headless --mode OnePlayer --bots --seed 3 --max-seconds 2 ";
    fs::path data = TempDir("unwritable");
    // On Linux /dev/full can be opened but writes to it fail as on a full disk, so the game has to
    // notice an error after the open.
    RunResult full = RunGame(match + "--data-dir '" + data.string() + "' --report /dev/full");
    EXPECT_EQ(full.exitCode, 3) << full.output;
    EXPECT_NE(full.output.find("cannot write the report to /dev/full"), std::string::npos) << full.output;

    // A folder where the preferences file goes: every save fails, also for root.
    fs::remove_all(data);
    // The inner folder keeps prefs.json from being empty, so a plain remove cannot clear it out of
    // the way.
    fs::create_directories(data / "prefs.json" / "inside");
    // Lies beside the data folder, not in it, so clearing that folder leaves the report alone.
    const fs::path report = data.parent_path() / ("sr_exe_report_" + std::to_string(::getpid()) + ".json");
    RunResult unsaved =
        RunGame(match + "--data-dir '" + data.string() + "' --report '" + report.string() + "'");
    // The report itself can be written this time, so the 3 comes from the progress alone, and the
    // report must admit it.
    EXPECT_EQ(unsaved.exitCode, 3) << unsaved.output;
    EXPECT_NE(unsaved.output.find("progress could not be saved"), std::string::npos) << unsaved.output;
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"saved\": false"), std::string::npos) << text.str();

    fs::remove_all(data);
    // The same match without the obstacle ends with 0, so the failures above are not the match's
    // own. The data folder was just removed, so the game has to create it.
    RunResult fine = RunGame(match + "--data-dir '" + data.string() + "' --report '" + report.string() + "'");
    EXPECT_EQ(fine.exitCode, 0) << fine.output;
    fs::remove(report);
    fs::remove_all(data);
}

}  // namespace
