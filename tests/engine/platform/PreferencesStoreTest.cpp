/*
 * Checks a key-value store that keeps typed values in memory and writes them to prefs.json when
 * Save is called. Restarts are imitated by destroying one store and building another on the same
 * directory, so what the second one sees must have come from the file. Other tests prepare a
 * damaged file or a blocked path first and then check the result together with the captured log
 * lines. Where a LogCapture is declared matters: placed before the store it also records loading,
 * placed later it records only the calls that follow.
 */
#include "engine/platform/PreferencesStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PlatformTestHelpers.h"

namespace engine {
namespace {

using test::LogCapture;
using test::TempDir;

// Replaces existing content. The temporary stream is closed by the end of the statement, so a
// store built next reads the full text.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Binary mode keeps the bytes exact for comparison. A missing file gives an empty string, just as
// an empty one does.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(PreferencesStore, ValuesSurviveARestartWithTheirTypes) {
    TempDir dir;
    {
        PreferencesStore prefs(dir.path());
        prefs.SetString("PlayerData", "q83vEjRWeJA=");
        prefs.SetString("LooksLikeInt", "42");
        prefs.SetString("LooksLikeFloat", "1.5");
        prefs.SetString("Unicode", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82");
        prefs.SetInt("GDPR", 0);
        prefs.SetInt("Min", std::numeric_limits<int>::min());
        prefs.SetFloat("Whole", 2.0f);
        prefs.SetFloat("Tenth", 0.1f);
        prefs.SetFloat("Tiny", 1e-30f);
        ASSERT_TRUE(prefs.Save());
    }
    PreferencesStore again(dir.path());
    EXPECT_EQ(again.GetString("PlayerData"), "q83vEjRWeJA=");
    EXPECT_EQ(again.GetString("LooksLikeInt"), "42");
    // A type mismatch gives the default, here -1: the text "42" is not converted to a number.
    EXPECT_EQ(again.GetInt("LooksLikeInt", -1), -1);
    EXPECT_EQ(again.GetString("LooksLikeFloat"), "1.5");
    EXPECT_EQ(again.GetString("Unicode"), "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82");
    EXPECT_TRUE(again.HasKey("GDPR"));
    // The default 7 differs from the stored 0, which shows that a stored zero isn't taken for a
    // missing key.
    EXPECT_EQ(again.GetInt("GDPR", 7), 0);
    EXPECT_EQ(again.GetInt("Min"), std::numeric_limits<int>::min());
    // A float that happens to be whole must not come back as an int.
    EXPECT_EQ(again.GetFloat("Whole", -1.0f), 2.0f);
    EXPECT_EQ(again.GetInt("Whole", -1), -1);
    EXPECT_EQ(again.GetFloat("Tenth"), 0.1f);
    EXPECT_EQ(again.GetFloat("Tiny"), 1e-30f);
    // 0.1f widened to double would print as 0.10000000149011612. The comma in the search text
    // makes sure that the digits end after 0.1.
    EXPECT_NE(ReadFile(again.FilePath()).find("\"Tenth\": 0.1,"), std::string::npos)
        << "floats are written in short form";
}

TEST(PreferencesStore, DefaultsForMissingKeysAndOtherTypes) {
    TempDir dir;
    PreferencesStore prefs(dir.path());
    EXPECT_FALSE(prefs.HasKey("Nothing"));
    EXPECT_EQ(prefs.GetString("Nothing", "fallback"), "fallback");
    EXPECT_EQ(prefs.GetInt("Nothing", 5), 5);
    EXPECT_EQ(prefs.GetFloat("Nothing", 2.5f), 2.5f);

    prefs.SetInt("Key", 3);
    EXPECT_EQ(prefs.GetString("Key", "s"), "s");
    // Even an int is not widened to float: the stored 3 is ignored and the default 1.5 comes back.
    EXPECT_EQ(prefs.GetFloat("Key", 1.5f), 1.5f);
    // Setting another type replaces the value.
    prefs.SetString("Key", "now text");
    EXPECT_EQ(prefs.GetInt("Key", -1), -1);
    EXPECT_EQ(prefs.GetString("Key"), "now text");
}

TEST(PreferencesStore, DeletionsReachTheFileAtSave) {
    TempDir dir;
    {
        PreferencesStore prefs(dir.path());
        prefs.SetInt("A", 1);
        prefs.SetInt("B", 2);
        prefs.SetInt("C", 3);
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteKey("B");
        // Deleting an unknown key has no effect and doesn't disturb the save that follows.
        prefs.DeleteKey("NotThere");
        EXPECT_FALSE(prefs.HasKey("B"));
        ASSERT_TRUE(prefs.Save());
    }
    {
        PreferencesStore prefs(dir.path());
        EXPECT_TRUE(prefs.HasKey("A"));
        EXPECT_FALSE(prefs.HasKey("B"));
        // Clears the memory at once, but the file changes only through the Save below, which the
        // last store then confirms.
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("A"));
        ASSERT_TRUE(prefs.Save());
    }
    PreferencesStore prefs(dir.path());
    EXPECT_FALSE(prefs.HasKey("A"));
    EXPECT_FALSE(prefs.HasKey("C"));
}

TEST(PreferencesStore, UnsavedChangesDoNotReachTheFile) {
    TempDir dir;
    {
        PreferencesStore prefs(dir.path());
        prefs.SetInt("Saved", 1);
        ASSERT_TRUE(prefs.Save());
        // The store is destroyed with this change pending, so the test fails if the destructor
        // ever starts saving by itself.
        prefs.SetInt("NotSaved", 2);
    }
    PreferencesStore prefs(dir.path());
    EXPECT_TRUE(prefs.HasKey("Saved"));
    EXPECT_FALSE(prefs.HasKey("NotSaved"));
}

TEST(PreferencesStore, SaveLeavesOnlyTheFinalFileAndReplacesAStaleTemporary) {
    TempDir dir;
    // What a crash in the middle of an earlier save would leave behind.
    WriteFile(dir.path() / "prefs.json.tmp", "{\"Half\": ");
    PreferencesStore prefs(dir.path());
    EXPECT_FALSE(prefs.HasKey("Half"));
    prefs.SetString("K", "v");
    ASSERT_TRUE(prefs.Save());
    // Saving again without changes must succeed as well and must also leave no temporary file
    // behind.
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"prefs.json"});
}

TEST(PreferencesStore, FailedSaveKeepsTheOldFileAndReportsFailure) {
    TempDir dir;
    {
        PreferencesStore prefs(dir.path());
        prefs.SetInt("Version", 1);
        ASSERT_TRUE(prefs.Save());
    }
    // Taken before the failing save and compared byte for byte at the end, so even a partial
    // overwrite would show.
    std::string before = ReadFile(dir.path() / "prefs.json");
    // A directory where the temporary file should go makes the write fail (works even as root).
    std::filesystem::create_directory(dir.path() / "prefs.json.tmp");
    PreferencesStore prefs(dir.path());
    prefs.SetInt("Version", 2);
    // Created just before Save, so the one expected line must come from the failed write.
    LogCapture log;
    EXPECT_FALSE(prefs.Save());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("prefs.json"), std::string::npos) << log.lines[0];
    EXPECT_EQ(ReadFile(dir.path() / "prefs.json"), before);
}

TEST(PreferencesStore, SaveIntoAMissingDirectoryFailsCleanly) {
    TempDir dir;
    // The subdirectory isn't created here, and Save must report failure instead of making it.
    PreferencesStore prefs(dir.path() / "gone");
    prefs.SetInt("A", 1);
    LogCapture log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(PreferencesStore, UnreadableFileGivesEmptyStoreOneLogLineAndIsKeptAside) {
    const std::string cases[] = {
        "",                                     // empty
        "{\"GDPR\": 1, \"PlayerData\": \"abc",  // truncated
        "\x89PNG\r\n\x1a\n garbage",            // not text at all
        "[1, 2, 3]",                            // valid JSON, not an object
        "\"just a string\"",
    };
    for (const auto& text : cases) {
        TempDir dir;
        WriteFile(dir.path() / "prefs.json", text);
        // The constructor does the loading and the logging, so the capture has to be in place
        // before the store is built.
        LogCapture log;
        PreferencesStore prefs(dir.path());
        // The truncated case has a complete GDPR entry before the cut. It must not be salvaged: a
        // file that fails to parse gives no values at all.
        EXPECT_FALSE(prefs.HasKey("GDPR"));
        ASSERT_EQ(log.lines.size(), 1u) << text;
        EXPECT_NE(log.lines[0].find((dir.path() / "prefs.json").string()), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("prefs.json.bad"), std::string::npos) << log.lines[0];
        EXPECT_EQ(ReadFile(dir.path() / "prefs.json.bad"), text);
        // The bad file is moved, not copied, so the later save doesn't overwrite the only copy of
        // the old content.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json"));

        // The store is usable afterwards and the next save writes a good file.
        prefs.SetInt("GDPR", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(PreferencesStore(dir.path()).GetInt("GDPR"), 1);
    }
}

// Here the JSON as a whole is valid, so good entries are kept and only the bad ones are dropped.
// "Huge" is an integer but lies beyond the int limit of 2147483647.
TEST(PreferencesStore, EntriesOfUnsupportedTypeAreSkippedByName) {
    TempDir dir;
    WriteFile(dir.path() / "prefs.json",
              R"({"Good": 5, "Flag": true, "List": [1], "Nothing": null, "Huge": 99999999999, "Text": "t"})");
    LogCapture log;
    PreferencesStore prefs(dir.path());
    EXPECT_EQ(prefs.GetInt("Good"), 5);
    EXPECT_EQ(prefs.GetString("Text"), "t");
    for (const char* key : {"Flag", "List", "Nothing", "Huge"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
        // Looks for the key in quotes in any log line, so the order of the messages doesn't
        // matter.
        bool named = false;
        for (const auto& line : log.lines)
            named |= line.find(std::string("\"") + key + "\"") != std::string::npos;
        EXPECT_TRUE(named) << key;
    }
    // Four skipped entries give four lines, so the two good ones cause no message.
    EXPECT_EQ(log.lines.size(), 4u);
}

TEST(PreferencesStore, NonFiniteFloatIsRefusedInsteadOfVanishingAtRestart) {
    TempDir dir;
    PreferencesStore prefs(dir.path());
    prefs.SetFloat("F", 1.0f);
    LogCapture log;
    prefs.SetFloat("F", std::numeric_limits<float>::infinity());
    // JSON has no form for infinity, so the setter refuses it with one log line and the earlier
    // 1.0 stays.
    EXPECT_EQ(prefs.GetFloat("F"), 1.0f);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(PreferencesStore, NonUtf8StringFailsTheSaveNamingTheKey) {
    TempDir dir;
    PreferencesStore prefs(dir.path());
    // The bytes 0xff and 0xfe can't occur in UTF-8. The setter logs nothing that is checked here;
    // the failure is expected from Save, with the key named.
    prefs.SetString("Broken", "\xff\xfe");
    LogCapture log;
    EXPECT_FALSE(prefs.Save());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("\"Broken\""), std::string::npos) << log.lines[0];
}

TEST(PreferencesStore, CurrentStoreIsWhatTheApplicationSet) {
    TempDir dir;
    PreferencesStore prefs(dir.path());
    // The store is a local that is shared by pointer, so it must be unset before the test ends or
    // the pointer would dangle. The checks in between are EXPECT, not ASSERT, and so can't return
    // before the reset.
    PreferencesStore::SetCurrent(&prefs);
    EXPECT_TRUE(PreferencesStore::HasCurrent());
    PreferencesStore::Current().SetInt("X", 9);
    EXPECT_EQ(prefs.GetInt("X"), 9);
    PreferencesStore::SetCurrent(nullptr);
    EXPECT_FALSE(PreferencesStore::HasCurrent());
}

}  // namespace
}  // namespace engine
