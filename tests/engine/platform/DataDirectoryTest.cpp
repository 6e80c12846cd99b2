/*
 * Checks how the data and cache directories are chosen from an override and environment variables,
 * and how the data directory is then created on disk. The lookup is passed in as a function, so
 * the path rules run against a small map instead of the process environment. The Resolve tests
 * compare paths only, while the Prepare tests work inside a temporary directory and look at the
 * real file system.
 */
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>

#include "PlatformTestHelpers.h"

namespace engine {
namespace {

// Imitates getenv: a name that isn't in the map gives nullptr, while one stored with an empty
// value gives an empty string, so the tests can tell unset from empty. The map is moved into the
// lambda, and the returned pointers stay valid only as long as that function object lives.
DataDirectory::EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

TEST(DataDirectory, FollowsXdgRulesAndTheOverride) {
    struct Case {
        std::string overrideDir;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    const Case cases[] = {
        {"", {{"XDG_DATA_HOME", "/xdg/data"}, {"HOME", "/home/u"}}, "/xdg/data/StickRumble"},
        {"", {{"HOME", "/home/u"}}, "/home/u/.local/share/StickRumble"},
        // Empty or relative XDG_DATA_HOME is invalid by the rules and falls back to HOME.
        {"", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/StickRumble"},
        {"", {{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/home/u"}}, "/home/u/.local/share/StickRumble"},
        // The override is the directory itself, no product folder added.
        {"/tmp/run-1", {{"XDG_DATA_HOME", "/xdg/data"}}, "/tmp/run-1"},
    };
    for (const auto& c : cases) {
        auto dir = DataDirectory::Resolve(c.overrideDir, FakeEnv(c.env));
        ASSERT_TRUE(dir.has_value()) << c.expected;
        EXPECT_EQ(dir->string(), c.expected);
    }
}

// Same precedence as for data, with XDG_CACHE_HOME and ".cache" under HOME. The relative value
// "rel" is passed over in favour of HOME.
TEST(DataDirectory, TheCacheFollowsXdgRulesAndTheOverride) {
    struct Case {
        std::string overrideDir;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    const Case cases[] = {
        {"", {{"XDG_CACHE_HOME", "/xdg/cache"}, {"HOME", "/home/u"}}, "/xdg/cache/StickRumble"},
        {"", {{"XDG_CACHE_HOME", "rel"}, {"HOME", "/home/u"}}, "/home/u/.cache/StickRumble"},
        {"/tmp/c", {{"XDG_CACHE_HOME", "/xdg/cache"}}, "/tmp/c"},
    };
    for (const auto& c : cases) {
        auto dir = DataDirectory::ResolveCache(c.overrideDir, FakeEnv(c.env));
        ASSERT_TRUE(dir.has_value()) << c.expected;
        EXPECT_EQ(dir->string(), c.expected);
    }
}

TEST(DataDirectory, RelativeOverrideBecomesAbsolute) {
    auto dir = DataDirectory::Resolve("some/dir", FakeEnv({}));
    ASSERT_TRUE(dir.has_value());
    EXPECT_TRUE(dir->is_absolute());
    // The path is taken relative to the working directory and compared in normalized form, so the
    // test works from wherever it is started.
    EXPECT_EQ(*dir, (std::filesystem::current_path() / "some/dir").lexically_normal());
}

TEST(DataDirectory, PrepareCreatesMissingDirectoriesPrivately) {
    test::TempDir temp;
    // Neither "a" nor "b" exists yet, so one call has to create three levels, the product folder
    // included.
    auto dir = DataDirectory::Prepare("", FakeEnv({{"XDG_DATA_HOME", (temp.path() / "a/b").string()}}));
    ASSERT_TRUE(dir.has_value());
    EXPECT_EQ(*dir, temp.path() / "a/b/StickRumble");
    struct stat info {};
    ASSERT_EQ(stat(dir->c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits from st_mode and leaves the permissions, which must be
    // owner only.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Preparing an existing directory is fine.
    EXPECT_TRUE(DataDirectory::Prepare(dir->string()).has_value());
}

TEST(DataDirectory, PrepareFailsWhenAFileIsInTheWay) {
    test::TempDir temp;
    // The temporary stream closes at the end of the statement, so the file is on disk before
    // Prepare runs.
    std::ofstream(temp.path() / "file") << "x";
    test::LogCapture log;
    EXPECT_FALSE(DataDirectory::Prepare((temp.path() / "file").string()).has_value());
    // Here the obstacle is a parent: a directory can't be created below a regular file. Each of
    // the two failures must log one line.
    EXPECT_FALSE(DataDirectory::Prepare((temp.path() / "file/sub").string()).has_value());
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("file"), std::string::npos);
}

}  // namespace
}  // namespace engine
