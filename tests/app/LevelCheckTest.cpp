// The level checker passes on the game's own levels and names the file and the fault in a
// broken copy of them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// CheckLevels runs the executable with --check-levels in a working folder made by Work and returns
// the exit code and the printed text. One test expects 0 for the game's own levels. The other
// copies the content folder named by SR_CONTENT_DIR, plants faults in the copy's JSON with Read,
// Each and Write, and expects 1 and a line for each planted fault that starts with the file's
// name. The source content is read but not changed.
struct CheckRun {
    int exitCode = -1;
    std::string output;
};

// work must exist already, as the shell writes out.txt into it. extra is placed unquoted, so paths
// in it need their own quotes.
CheckRun CheckLevels(const fs::path& work, const std::string& extra = "") {
    const fs::path out = work / "out.txt";
    const std::string cmd = "'" SR_EXE "' --check-levels --data-dir '" + (work / "data").string() + "' " +
                            extra + " > '" + out.string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    CheckRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    r.output = ss.str();
    return r;
}

// Creating the inner data folder creates the working folder around it as well.
fs::path Work(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("sr_levels_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d / "data");
    return d;
}

// Parsing throws on a missing or malformed file, which GoogleTest reports as a failure of the
// test.
json Read(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

// The stream is a temporary, so the file is flushed and closed before the checker is launched.
void Write(const fs::path& p, const json& j) {
    std::ofstream(p) << j.dump(1);
}

// Every object of a level tree, depth first.
template <typename F>
void Each(json& o, F&& f) {
    // f runs before the children are looked up, so it may change them and the walk sees the
    // result. It must not add to or remove from the array its own object sits in, because the loop
    // one level up still holds iterators into it.
    f(o);
    if (o.contains("children"))
        for (json& c : o["children"]) Each(c, f);
}

TEST(LevelCheck, TheGamesOwnLevelsPass) {
    const fs::path work = Work("own");
    CheckRun r = CheckLevels(work);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("every level is fine"), std::string::npos) << r.output;
    fs::remove_all(work);
}

TEST(LevelCheck, ABrokenCopyFailsWithOneLineNamingEachFileAndFault) {
    const fs::path work = Work("broken");
    const fs::path content = work / "content";
    // Without this variable there is nothing to copy; the assertion stops the test before a null
    // pointer reaches fs::copy.
    const char* source = std::getenv("SR_CONTENT_DIR");
    ASSERT_TRUE(source && *source);
    fs::copy(source, content, fs::copy_options::recursive);
    const fs::path levels = content / "templates" / "levels";
    json catalogue = Read(content / "catalogue" / "levels.json");
    // scenePrefab plus .json is the level's file name. Taking the names from the catalogue keeps
    // the test working when levels are renamed or reordered.
    const std::string first = catalogue["CampaignLevelsData"]["Levels"][0]["scenePrefab"];
    const std::string second = catalogue["CampaignLevelsData"]["Levels"][1]["scenePrefab"];
    const std::string arena = catalogue["LevelsData"]["Levels"][0]["scenePrefab"];

    // The first campaign level loses its finish line and gets a misspelt tag.
    json a = Read(levels / (first + ".json"));
    // Captured by reference, so the flag holds through the whole recursion and just the first
    // Ground object is changed.
    bool retagged = false;
    Each(a, [&](json& o) {
        if (o.contains("components")) {
            json kept = json::array();
            // Builds a new list instead of erasing from the one being walked, which would
            // invalidate the loop's iterators. A component without a type reads as an empty string
            // and is kept.
            for (json& c : o["components"])
                if (c.value("type", "") != "Finish") kept.push_back(c);
            o["components"] = kept;
        }
        if (!retagged && o.value("tag", "") == "Ground") {
            o["tag"] = "Grund";
            retagged = true;
        }
    });
    Write(levels / (first + ".json"), a);
    // The second names a template that does not exist.
    json b = Read(levels / (second + ".json"));
    b["children"].push_back({{"instance", "NoSuchThing"}, {"name", "Ghost"}});
    // and route points for the autopilot that ask for what the level cannot give.
    b["children"].push_back({{"name", "Hop"}, {"components", {{{"type", "RoutePoint"}, {"action", "fly"}}}}});
    // In the components value the outermost braces make an array and the next pair the object in
    // it, so Press has a list of one component. Its target exists as a word but is no pressure
    // button.
    b["children"].push_back(
        {{"name", "Press"},
         {"components", {{{"type", "RoutePoint"}, {"action", "press"}, {"target", "Finish"}}}}});
    Write(levels / (second + ".json"), b);
    // The arena's player starts deep in the ground.
    json c = Read(levels / (arena + ".json"));
    // Moves each object named Player, at any depth, to the spot where the slab below is placed.
    Each(c, [](json& o) {
        if (o.value("name", "") == "Player") o["position"] = {0, -30};
    });
    // Shares the player's position (0, -30), so the checker has to name Slab as the thing the
    // player starts in.
    c["children"].push_back({{"name", "Slab"},
                             {"tag", "Ground"},
                             {"position", {0, -30}},
                             {"components", {{{"type", "BoxCollider2D"}, {"size", {12, 12}}}}}});
    Write(levels / (arena + ".json"), c);
    // And the catalogue names a level no file holds.
    catalogue["LevelsData"]["Levels"].push_back(
        {{"name", "Nowhere"}, {"picture", "LevelPicture_Nowhere"}, {"scenePrefab", "Level_Nowhere"}});
    Write(content / "catalogue" / "levels.json", catalogue);

    CheckRun r = CheckLevels(work, "--content-dir '" + content.string() + "'");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // The first level has two faults and the second three, so a checker that stopped at a file's
    // first fault would fail here.
    struct Case {
        std::string file, says;
    } cases[] = {
        {first + ".json", "exactly one finish line"},
        {first + ".json", "unknown tag \"Grund\""},
        {second + ".json", "NoSuchThing"},
        {second + ".json", "Hop has the unknown route action \"fly\""},
        {second + ".json", "Press names no pressure button"},
        {arena + ".json", "starts inside Slab"},
        {"levels.json", "Level_Nowhere"},
    };
    std::istringstream lines(r.output);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    // rfind with position 0 matches at the start of the line and nowhere else. File and fault must
    // be on the same line; finding them on two different ones does not count.
    for (const Case& k : cases) {
        bool found = false;
        for (const std::string& l : all)
            found |= l.rfind(k.file + ":", 0) == 0 && l.find(k.says) != std::string::npos;
        EXPECT_TRUE(found) << k.file << " / " << k.says << "\n" << r.output;
    }
    // The success message must not follow the list of faults.
    EXPECT_EQ(r.output.find("every level is fine"), std::string::npos);
    fs::remove_all(work);
}

}  // namespace
