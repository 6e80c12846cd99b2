/*
 * Checks the export of a save to readable JSON and the import of such a file back into the
 * encrypted store. Each test works in its own temporary directory, which serves as the store and
 * also holds the JSON files. Results are judged by the returned ok flag and message, and by what
 * is on disk afterwards. An import has to validate the whole file before it writes, so a refused
 * one leaves the store's file byte for byte the same.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/PreferencesStore.h"
#include "game/core/PlayerRecordJson.h"
#include "game/core/PlayerSaveStore.h"
#include "game/core/SaveCipher.h"
#include "game/core/SaveTransfer.h"
#include "tests/game/core/CoreTestFixture.h"
#include "tests/game/core/SaveVectorsData.h"

using MyGame::SaveTransfer;

namespace {

// Log output is swallowed while a test runs, since many cases fail on purpose. The sink is global,
// so TearDown puts it back for the tests that follow.
class Transfer : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = core_test::MakeTempDir("transfer");
        ASSERT_FALSE(dir.empty());
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
    void TearDown() override {
        engine::Log::SetSink({});
        std::filesystem::remove_all(dir);
    }
    // Returns the exact bytes; a file that can't be opened gives an empty string.
    std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string WriteFile(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is used.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    // Gives the test a known save to start from. The store goes out of scope here, so later reads
    // come from disk.
    void StoreVectorRecord() {
        engine::PreferencesStore store(dir);
        store.SetString("PlayerData", save_vectors::Stored);
        ASSERT_TRUE(store.Save());
    }
    std::filesystem::path dir;
};

TEST_F(Transfer, ExportWritesTheDecryptedRecordInKeyOrder) {
    StoreVectorRecord();
    std::string out = (dir / "out.json").string();
    SaveTransfer::Result r = SaveTransfer::ExportSave(out, dir);
    ASSERT_TRUE(r.ok) << r.message;
    // The ordered type keeps the keys as the file has them; the plain json type would sort them
    // and hide a wrong order. Dumping again also drops any layout, so the file may be indented.
    auto exported = nlohmann::ordered_json::parse(Read(out));
    EXPECT_EQ(exported.dump(), save_vectors::Record);
}

TEST_F(Transfer, ExportWithoutASaveFailsClearly) {
    SaveTransfer::Result r = SaveTransfer::ExportSave((dir / "out.json").string(), dir);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("no saved progress"), std::string::npos) << r.message;
    // A failed export must not leave an empty file behind that could be taken for a save.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.json"));
}

TEST_F(Transfer, ImportStoresAValidRecordEncryptedAndKeepsThePreviousAsBackup) {
    StoreVectorRecord();
    std::string in =
        WriteFile("in.json", R"({"FightsPlayed": 40, "Unknown": [1], "DataVersion": 1, "Music": true})");
    SaveTransfer::Result r = SaveTransfer::ImportSave(in, dir);
    ASSERT_TRUE(r.ok) << r.message;
    engine::PreferencesStore store(dir);
    EXPECT_EQ(store.GetString("PlayerData.backup"), save_vectors::Stored);
    // Decrypts the entry directly, to see the stored text before defaults fill in the missing
    // fields.
    auto stored = MyGame::SaveCipher::Decrypt(store.GetString("PlayerData"), "Stick Rumble");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, R"({"DataVersion":1,"Music":true,"FightsPlayed":40})")
        << "known keys only, in declaration order";
}

TEST_F(Transfer, ImportRejectsBadInputAndLeavesTheStoreAlone) {
    StoreVectorRecord();
    const std::string before = Read(dir / "prefs.json");
    // Each text breaks one rule. 3000000000 is above 2147483647, the largest 32-bit int. 1e39 is
    // valid as a double but above the float limit of about 3.4e38.
    const std::pair<const char*, const char*> bad[] = {
        {"not JSON", "{\"Sound\": tru"},
        {"not an object", "[true]"},
        {"bool as text", R"({"Sound": "true"})"},
        {"int as float", R"({"Money": 2.5})"},
        {"int out of range", R"({"FightsPlayed": 3000000000})"},
        {"array of numbers", R"({"WeaponsLocked": [0, 1]})"},
        {"launch time as text", R"({"LastLaunchTime": "today"})"},
        {"beyond a float", R"({"CurrentProgress": 1e39})"},
        {"far beyond a float", R"({"CurrentProgress": 1e308})"},
    };
    for (const auto& [what, text] : bad) {
        SCOPED_TRACE(what);
        SaveTransfer::Result r = SaveTransfer::ImportSave(WriteFile("bad.json", text), dir);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.message.empty());
        // Compared after each case, so the trace names the input that changed the file.
        EXPECT_EQ(Read(dir / "prefs.json"), before);
    }
    // Nested 100,000 deep (200 kB): refused unparsed, with a message that does not repeat it.
    const std::string deep = "{\"Money\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    SaveTransfer::Result nested = SaveTransfer::ImportSave(WriteFile("deep.json", deep), dir);
    EXPECT_FALSE(nested.ok);
    EXPECT_NE(nested.message.find("deeper than"), std::string::npos) << nested.message;
    // The input is about 200 kB, so this bound shows that the message does not quote it.
    EXPECT_LT(nested.message.size(), 200u);
    EXPECT_EQ(Read(dir / "prefs.json"), before);

    SaveTransfer::Result missing = SaveTransfer::ImportSave((dir / "nowhere.json").string(), dir);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("nowhere.json"), std::string::npos);
}

}  // namespace
