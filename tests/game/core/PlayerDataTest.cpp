/*
 * Checks how player progress is turned into text, encrypted, stored, loaded, upgraded and backed
 * up. Fixed vectors pin the cipher and the JSON text first, apart from the engine. The fixture
 * tests then put an encrypted record on disk, start the managers and compare the live fields with
 * the catalogues and with a fresh read from disk. The record has to be stored before the player
 * manager is first asked for, because the manager loads at once. Other tests call the save store
 * directly to follow its backup and fallback rules.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BuildConfig.h"
#include "engine/platform/Crypto.h"
#include "game/core/DateTicks.h"
#include "game/core/GameDataManager.h"
#include "game/core/PlayerDataManager.h"
#include "game/core/PlayerRecordJson.h"
#include "game/core/PlayerSaveStore.h"
#include "game/core/SaveCipher.h"
#include "support/Probe.h"
#include "tests/game/core/CoreTestFixture.h"
#include "tests/game/core/SaveVectorsData.h"

using MyGame::PlayerRecord;
using MyGame::PlayerRecordJson;
using MyGame::PlayerSaveStore;
using MyGame::SaveCipher;
using MyGame::Managers::GameDataManager;
using MyGame::Managers::PlayerDataManager;
using nlohmann::json;

namespace {

// Writes two lowercase digits per byte, so a 32-byte key gives the 64 characters the vector holds.
std::string Hex(const engine::Crypto::AesKey& key) {
    std::string out;
    // Two digits and the terminating zero.
    char buf[3];
    for (uint8_t b : key) {
        // The zero padding keeps the leading digit of small bytes: 13 becomes "0d", not "d", which
        // would shorten the text.
        std::snprintf(buf, sizeof buf, "%02x", b);
        out += buf;
    }
    return out;
}

// The fixed record of save_vectors.sh.
PlayerRecord VectorRecord() {
    // Fields not set below keep their constructor defaults, and those also appear in the expected
    // text. A changed default, such as the dead zone of 20, therefore changes the JSON and the
    // encrypted vector too.
    PlayerRecord r;
    r.DataVersion = 1;
    r.Sound = true;
    r.Music = false;
    r.Vibration = false;
    r.JoystickOnRight = true;
    r.BuildType = 1;
    r.Money = 25;
    r.CurrentCampaignLevel = 1;
    r.CurrentSimpleLevel = 0;
    r.CurrentProgressItemNumber = 3;
    r.CurrentProgressItemIndex = 2;
    // One half is exact in binary, so it prints as 0.5 with no trailing digits.
    r.CurrentProgress = 0.5f;
    r.FightsPlayed = 7;
    r.LastLaunchTime = 639335808000000000;
    r.CampaignLevelsLocked = {false, true};
    r.WeaponsLocked = {false, false, false, true};
    return r;
}

// The expected values come from a separate tool, so a mistake made the same way in Encrypt and
// Decrypt still shows. A plain round trip would miss it.
TEST(SaveCipherVectors, KeyAndStoredTextMatchTheOpensslScript) {
    EXPECT_EQ(Hex(SaveCipher::DeriveKey("Stick Rumble")), save_vectors::Key);
    EXPECT_EQ(PlayerRecordJson::ToText(VectorRecord()), save_vectors::Record) << "keys in declaration order";
    EXPECT_EQ(SaveCipher::Encrypt(save_vectors::Record, "Stick Rumble"), save_vectors::Stored);
    EXPECT_EQ(SaveCipher::Decrypt(save_vectors::Stored, "Stick Rumble"), std::string(save_vectors::Record));
    // Empty text maps to empty text in both directions. It is a valid result and differs from
    // nullopt, which reports text that can't be decrypted.
    EXPECT_EQ(SaveCipher::Encrypt("", "Stick Rumble"), "");
    EXPECT_EQ(SaveCipher::Decrypt("", "Stick Rumble"), std::string());
    EXPECT_EQ(SaveCipher::Decrypt("not base64!", "Stick Rumble"), std::nullopt);
    EXPECT_STREQ(BuildConfig::ProductName, "Stick Rumble") << "the vectors assume the default product name";
}

// A date is the number of whole days since the first day of year 1, times the ticks in a day. The
// second case is 730119 days of 864000000000 ticks, which gives 630822816000000000.
TEST(DateTicksTest, CountsDaysSinceYearOne) {
    EXPECT_EQ(MyGame::DateTicks::FromDate(1, 1, 1), 0);
    EXPECT_EQ(MyGame::DateTicks::FromDate(2000, 1, 1), 630822816000000000);  // a well-known value
    EXPECT_EQ(MyGame::DateTicks::FromDate(2026, 12, 23), 639335808000000000);
    // A midnight has no time-of-day part, so nothing remains after dividing by a day.
    EXPECT_EQ(MyGame::DateTicks::LocalMidnightToday() % MyGame::DateTicks::TicksPerDay, 0);
}

// Call Store() first, if at all, then Start(), then compare. A record stored after Start() would
// come too late for the load.
class PlayerData : public core_test::CoreTest {
  protected:
    // Encrypts the JSON as the game would and writes it to disk. The text is taken as given, so a
    // test can leave out fields, add unknown ones or use wrong types. A failed assertion here
    // leaves only this helper, not the calling test.
    void Store(const std::string& key, const std::string& jsonText,
               const char* pass = BuildConfig::ProductName) {
        store->SetString(key, SaveCipher::Encrypt(jsonText, pass));
        ASSERT_TRUE(store->Save());
    }
    PlayerDataManager* Start() {
        // The catalogues come up first, because the lock arrays of a new or shorter record take
        // their length and start values from them.
        GameDataManager::Instance();
        return PlayerDataManager::Instance();  // enabled at once: loads or makes a new game
    }
    // A new game's campaign locks: the first level open, every other one locked.
    static std::vector<bool> NewGameLocks() {
        // With three levels this gives {false, true, true}.
        std::vector<bool> locks(static_cast<size_t>(GameDataManager::Instance()->CampaignLevelsData.Count()),
                                true);
        if (!locks.empty()) locks[0] = false;
        return locks;
    }
    // Reads through a newly opened store, so it sees what reached the disk and not what is only in
    // memory. It expects Loaded, so a record recovered from the backup counts as a failure. EXPECT
    // is used because ASSERT can't be used in a function that returns a value.
    PlayerRecord StoredRecord() {
        PlayerRecord r;
        auto disk = Reopened();
        EXPECT_EQ(PlayerSaveStore::Load(disk, BuildConfig::ProductName, r),
                  PlayerSaveStore::LoadResult::Loaded);
        return r;
    }
};

TEST_F(PlayerData, FirstLaunchMakesAndStoresANewGame) {
    PlayerDataManager* p = Start();
    GameDataManager* gd = GameDataManager::Instance();
    EXPECT_EQ(p->DataVersion, gd->PlayerDataVersion);
    EXPECT_EQ(p->CampaignLevelsLocked, NewGameLocks());
    // The sizes must match before the loop below indexes the catalogue by the record's length.
    ASSERT_EQ(p->WeaponsLocked.size(), gd->WeaponsData.Weapons.size());
    for (size_t i = 0; i < p->WeaponsLocked.size(); ++i)
        EXPECT_EQ(p->WeaponsLocked[i], gd->WeaponsData.Weapons[i].LockedOnStart) << i;
    EXPECT_TRUE(p->Sound && p->Music && p->JoystickOnRight);
    EXPECT_FALSE(p->ReduceFlashing) << "off in a new game";
    EXPECT_EQ(p->FightsPlayed, 0);
    EXPECT_EQ(p->LastLaunchTime, MyGame::DateTicks::LocalMidnightToday());
    EXPECT_TRUE(Reopened().HasKey("PlayerData")) << "on disk right after start-up";
    // The cast compares only the record part of the manager, which is the part that is stored.
    EXPECT_EQ(StoredRecord(), static_cast<PlayerRecord&>(*p));
    // Having no record is the normal first launch, so it must not be logged as a problem.
    EXPECT_TRUE(logs.empty());
}

TEST_F(PlayerData, StoredRecordIsUsedAsItIsWithMissingUnknownAndLongerFields) {
    // No "Sound" or "CampaignLevelsLocked"; a key the game does not know; a longer lock array.
    std::string locks = "true";
    // One entry to start with and 59 more make 60.
    for (int i = 1; i < 60; ++i) locks += ",true";
    // CurrentProgress is written as the whole number 1, which a float field must accept.
    Store("PlayerData", R"({"DataVersion": 3, "FightsPlayed": 9, "Coins": 5, "CurrentProgress": 1,
                            "WeaponsLocked": [)" +
                            locks + R"(],
                            "LastLaunchTime": 639335808000000000, "Music": false})");
    PlayerDataManager* p = Start();
    EXPECT_EQ(p->DataVersion, 3) << "a newer record is not a reason for a new game";
    EXPECT_EQ(p->FightsPlayed, 9);
    EXPECT_FALSE(p->Music);
    EXPECT_TRUE(p->Sound) << "missing: the constructor default";
    EXPECT_EQ(p->CurrentProgress, 1.0f);
    EXPECT_EQ(p->LastLaunchTime, 639335808000000000);
    EXPECT_EQ(p->WeaponsLocked.size(), 60u) << "longer than the catalogue: kept";
    // A missing lock array gets the new-game values, so each campaign index can be read.
    EXPECT_EQ(p->CampaignLevelsLocked, NewGameLocks());
    EXPECT_TRUE(logs.empty());
}

// Saved when the catalogue had four entries (the grenade, locked at start, unlocked) and when it
// had ten (every distance weapon unlocked).
class ShorterCatalogue : public PlayerData, public ::testing::WithParamInterface<size_t> {};

// Runs once for each saved length. The stored weapons are all unlocked, so a start value copied
// over an old entry would show as a locked weapon.
TEST_P(ShorterCatalogue, ARecordOfAShorterCatalogueKeepsItsUnlocksAndGainsTheNewWeapons) {
    const size_t saved = GetParam();
    std::string locks;
    // Only the entries after the first get a comma; a trailing one would not be valid JSON.
    for (size_t i = 0; i < saved; ++i) locks += i ? ", false" : "false";
    Store("PlayerData", R"({"DataVersion": 1, "WeaponsLocked": [)" + locks + R"(],
                            "CampaignLevelsLocked": [false, false]})");
    PlayerDataManager* p = Start();
    const auto& weapons = GameDataManager::Instance()->WeaponsData.Weapons;
    // With no new weapons the last loop would run zero times and prove nothing.
    ASSERT_GT(weapons.size(), saved) << "the catalogue has grown since";
    ASSERT_EQ(p->WeaponsLocked.size(), weapons.size());
    for (size_t i = 0; i < saved; ++i) EXPECT_FALSE(p->WeaponsLocked[i]) << "kept: " << i;
    for (size_t i = saved; i < weapons.size(); ++i)
        EXPECT_EQ(p->WeaponsLocked[i], weapons[i].LockedOnStart) << "new: " << i;
    // Starts from the new-game locks and opens index 1, the only place where the stored record
    // differs from them.
    std::vector<bool> levels = NewGameLocks();
    levels[1] = false;
    EXPECT_EQ(p->CampaignLevelsLocked, levels) << "both old levels stay open, the new ones come locked";
}

// Add a length here when the catalogue grows again, so that records of the present size stay
// covered.
INSTANTIATE_TEST_SUITE_P(PlayerData, ShorterCatalogue, ::testing::Values(size_t{4}, size_t{10}));

TEST_F(PlayerData, ARecordOfTheOldTwoLevelCampaignKeepsItsUnlocksAsTheCampaignGrows) {
    // Made when the campaign had two levels, both won: the new levels come locked after them.
    Store("PlayerData", R"({"DataVersion": 1, "FightsPlayed": 4, "CurrentCampaignLevel": 1,
                            "CampaignLevelsLocked": [false, false], "WeaponsLocked": [false]})");
    PlayerDataManager* p = Start();
    const size_t count = static_cast<size_t>(GameDataManager::Instance()->CampaignLevelsData.Count());
    // Makes sure that there is a level past the two stored ones for the loop below to check.
    ASSERT_GT(count, 2u);
    ASSERT_EQ(p->CampaignLevelsLocked.size(), count);
    EXPECT_FALSE(p->CampaignLevelsLocked[0]);
    EXPECT_FALSE(p->CampaignLevelsLocked[1]) << "the second level stays won";
    for (size_t i = 2; i < count; ++i) EXPECT_TRUE(p->CampaignLevelsLocked[i]) << i;
    EXPECT_EQ(p->CurrentCampaignLevel, 1);
    EXPECT_EQ(p->FightsPlayed, 4) << "the record itself is kept";
    EXPECT_EQ(p->WeaponsLocked.size(), GameDataManager::Instance()->WeaponsData.Weapons.size());
}

// A bad field is logged by name and does not spoil the rest of the record. "yes" is no bool, so
// Sound keeps its default of true; 1.5 is no whole number, so Money stays 0. One number among the
// flags is enough to get the lock array logged.
TEST_F(PlayerData, WrongValueTypesAreLoggedAndSkipped) {
    Store("PlayerData", R"({"DataVersion": 1, "Sound": "yes", "Money": 1.5, "FightsPlayed": 4.0,
                            "WeaponsLocked": [true, 1]})");
    PlayerDataManager* p = Start();
    EXPECT_TRUE(p->Sound);
    EXPECT_EQ(p->Money, 0);
    EXPECT_EQ(p->FightsPlayed, 4) << "4.0 is a whole number";
    // After the bad array the length is still the catalogue's, so each weapon index can be read.
    EXPECT_EQ(p->WeaponsLocked.size(), GameDataManager::Instance()->WeaponsData.Weapons.size());
    EXPECT_TRUE(Logged("field \"Sound\""));
    EXPECT_TRUE(Logged("field \"Money\""));
    EXPECT_TRUE(Logged("field \"WeaponsLocked\""));
    EXPECT_FALSE(Logged("field \"FightsPlayed\""));
}

// Version 0 is below the current 1, which starts a new game. The reset is partial: the two groups
// of checks below show which fields start over and which are carried across.
TEST_F(PlayerData, AnOlderRecordStartsANewGameButKeepsLevelsAndStoredSettings) {
    Store("PlayerData", R"({"DataVersion": 0, "Sound": false, "Music": false, "Vibration": true,
                            "JoystickOnRight": false, "BuildType": 3, "Money": 70, "CurrentCampaignLevel": 1,
                            "CurrentSimpleLevel": 1, "CurrentProgressItemNumber": 5, "CurrentProgressItemIndex": 4,
                            "CurrentProgress": 0.7, "FightsPlayed": 12, "LastLaunchTime": 5,
                            "CampaignLevelsLocked": [false, false, false], "WeaponsLocked": [false],
                            "ReduceFlashing": true})");
    PlayerDataManager* p = Start();
    EXPECT_EQ(p->DataVersion, 1);
    // These three were stored as false, so true shows that they belong to the part that is reset.
    EXPECT_TRUE(p->Sound && p->Music && p->JoystickOnRight);
    EXPECT_EQ(p->Money, 0);
    EXPECT_EQ(p->FightsPlayed, 0);
    EXPECT_EQ(p->CurrentProgressItemNumber, 0);
    EXPECT_EQ(p->CurrentProgress, 0.0f);
    EXPECT_EQ(p->LastLaunchTime, MyGame::DateTicks::LocalMidnightToday());
    // The three open levels of the old record are dropped, unlike the number of the current level.
    EXPECT_EQ(p->CampaignLevelsLocked, NewGameLocks());
    EXPECT_EQ(p->WeaponsLocked.size(), GameDataManager::Instance()->WeaponsData.Weapons.size());
    // Kept from the old record.
    EXPECT_EQ(p->CurrentCampaignLevel, 1);
    EXPECT_EQ(p->CurrentSimpleLevel, 1);
    // The index is carried over while the item number above goes back to 0.
    EXPECT_EQ(p->CurrentProgressItemIndex, 4);
    EXPECT_TRUE(p->Vibration);
    EXPECT_TRUE(p->ReduceFlashing) << "a setting the player chose";
    EXPECT_EQ(p->BuildType, 3);
    // The mix of reset and kept fields must reach the disk at start-up, or the next launch would
    // meet the old version again.
    EXPECT_EQ(StoredRecord(), static_cast<PlayerRecord&>(*p)) << "the new game is saved";
}

TEST_F(PlayerData, ARecordUnderAnotherProductNameStartsANewGameWithOneLogLine) {
    // Stored as it is, without the Store() helper, because this text is already encrypted under
    // another pass phrase.
    store->SetString("PlayerData", save_vectors::StoredUnderOtherName);
    ASSERT_TRUE(store->Save());
    PlayerDataManager* p = Start();
    EXPECT_EQ(p->FightsPlayed, 0);
    EXPECT_EQ(p->CampaignLevelsLocked, NewGameLocks());
    // An assertion, because the checks below read logs[0].
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("PlayerData"), std::string::npos);
    EXPECT_NE(logs[0].find("new game"), std::string::npos);
    EXPECT_EQ(StoredRecord().FightsPlayed, 0) << "the unreadable entry is replaced";
    EXPECT_NE(logs[0].find("kept as \"PlayerData.unreadable\""), std::string::npos) << logs[0];
    EXPECT_EQ(Reopened().GetString("PlayerData.unreadable"), save_vectors::StoredUnderOtherName)
        << "and kept aside on disk, so it can be recovered";
}

// Each entry fails at a different step: decoding, the block length, parsing, and the check for an
// object. Four Base64 characters hold three bytes, less than one 16-byte AES block. The last two
// decrypt well and fail only on their content.
TEST_F(PlayerData, AnUnreadableMainEntryFallsBackToTheBackup) {
    const std::pair<const char*, std::string> damaged[] = {
        {"not Base64", "%%%%"},
        {"wrong length", "QUJD"},
        {"not JSON", SaveCipher::Encrypt("{\"DataVersion\": 1,", BuildConfig::ProductName)},
        {"not an object", SaveCipher::Encrypt("[1, 2]", BuildConfig::ProductName)},
    };
    for (const auto& [what, text] : damaged) {
        SCOPED_TRACE(what);
        // Clears what the previous case left, so that its entries can't influence this one.
        store->DeleteAll();
        store->SetString("PlayerData", text);
        store->SetString("PlayerData.backup", save_vectors::Stored);
        PlayerRecord r;
        logs.clear();
        EXPECT_EQ(PlayerSaveStore::Load(*store, "Stick Rumble", r),
                  PlayerSaveStore::LoadResult::LoadedFromBackup);
        EXPECT_EQ(r, VectorRecord());
        EXPECT_EQ(logs.size(), 1u);
        // Without the backup nothing can be read. Load must then report Unreadable and leave the
        // caller's record at its defaults, not half filled.
        store->DeleteKey("PlayerData.backup");
        PlayerRecord untouched;
        EXPECT_EQ(PlayerSaveStore::Load(*store, "Stick Rumble", untouched),
                  PlayerSaveStore::LoadResult::Unreadable);
        EXPECT_EQ(untouched, PlayerRecord());
    }
}

// The second save moves the text of the first into the backup entry, so the store holds the newest
// record and the one before it.
TEST_F(PlayerData, SavingKeepsThePreviousRecordAsBackup) {
    PlayerRecord a = VectorRecord(), b = VectorRecord();
    b.FightsPlayed = 8;
    ASSERT_TRUE(PlayerSaveStore::Save(*store, a, "Stick Rumble"));
    // The same record under the same pass phrase must encrypt to the same text; the fixed vectors
    // depend on this.
    EXPECT_EQ(store->GetString("PlayerData"), save_vectors::Stored) << "same record, same text";
    ASSERT_TRUE(PlayerSaveStore::Save(*store, b, "Stick Rumble"));
    engine::PreferencesStore disk = Reopened();
    EXPECT_EQ(disk.GetString("PlayerData.backup"), save_vectors::Stored);
    PlayerRecord r;
    EXPECT_EQ(PlayerSaveStore::Load(disk, "Stick Rumble", r), PlayerSaveStore::LoadResult::Loaded);
    EXPECT_EQ(r.FightsPlayed, 8);
}

TEST_F(PlayerData, OperationsRaiseTheirEventsAndQuitSaves) {
    PlayerDataManager* p = Start();
    std::vector<std::string> seen;
    auto s1 = p->SubscribeMoneyChanged([&](int v) { seen.push_back("money " + std::to_string(v)); });
    auto s2 = p->SubscribeMusicChanged([&](bool v) { seen.push_back(v ? "music on" : "music off"); });
    auto s3 = p->SubscribeProgressChanged([&](float v) { seen.push_back("progress " + std::to_string(v)); });
    p->ChangeMoney(30);
    p->SetMusic(false);
    // Assigning the field raises no event; RefreshProgress() reports the new value. That is why
    // only one progress entry is expected.
    p->CurrentProgress = 0.25f;
    p->RefreshProgress();
    // Ends the money subscription only. The change to 31 still reaches the field but adds nothing
    // to the list.
    s1.Reset();
    p->ChangeMoney(31);
    EXPECT_EQ(seen, (std::vector<std::string>{"money 30", "music off", "progress 0.250000"}));
    EXPECT_EQ(p->Money, 31);
    EXPECT_FALSE(p->Music);

    // Set in memory without a save, so finding 3 on disk shows that quitting wrote it.
    p->FightsPlayed = 3;
    eng->Quit();
    PlayerRecord stored = StoredRecord();
    EXPECT_EQ(stored.FightsPlayed, 3);
    EXPECT_EQ(stored.Money, 31);
}

TEST_F(PlayerData, ALaterCopyNeitherLoadsNorSaves) {
    PlayerDataManager* p = Start();
    p->FightsPlayed = 5;  // in memory only
    // Made inside a frame, as a scene's copy would be, so it lives until the frame ends.
    auto* maker = engine::GameObject::Create("maker")->AddComponent<testing_support::Probe>();
    // Shows that the callback ran; otherwise the checks inside it could be skipped unnoticed.
    bool checked = false;
    maker->onUpdate = [&](testing_support::Probe& self) {
        self.onUpdate = nullptr;
        auto* copy = engine::GameObject::Create("copy")->AddComponent<PlayerDataManager>();
        EXPECT_EQ(copy->FightsPlayed, 0);
        // A loaded record or a new game would have one lock per weapon, so an empty array shows
        // that neither happened.
        EXPECT_EQ(copy->WeaponsLocked.size(), 0u) << "did not load";
        checked = true;
    };
    Frame();
    Frame();
    EXPECT_TRUE(checked);
    EXPECT_EQ(PlayerDataManager::Instance(), p);
    // The 0 is from the save at start-up; the 5 set above never left memory.
    EXPECT_EQ(StoredRecord().FightsPlayed, 0);
}

}  // namespace
