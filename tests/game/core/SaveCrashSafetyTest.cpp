// A game killed while it saves must leave a record the next run can read: the old one or the new
// one, never a damaged one that would throw the progress away.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "engine/platform/PreferencesStore.h"
#include "game/core/PlayerSaveStore.h"
#include "tests/game/core/CoreTestFixture.h"

using MyGame::PlayerRecord;
using MyGame::PlayerSaveStore;

namespace {

constexpr const char* Pass = "Stick Rumble";

[[noreturn]] void SaveForever(const std::filesystem::path& dir, int base) {
    engine::PreferencesStore store(dir);
    PlayerRecord r;
    r.DataVersion = 1;
    r.CampaignLevelsLocked = {false, true};
    r.WeaponsLocked.assign(40, true);  // a record of some size, so writes take a while
    for (int i = 0;; ++i) {
        r.FightsPlayed = base + i;
        PlayerSaveStore::Save(store, r, Pass);
    }
}

TEST(SaveCrashSafety, KillingASaveAtRandomMomentsNeverCorruptsTheRecord) {
    std::filesystem::path dir = core_test::MakeTempDir("crash");
    ASSERT_FALSE(dir.empty());
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    {
        engine::PreferencesStore store(dir);
        PlayerRecord first;
        first.DataVersion = 1;
        ASSERT_TRUE(PlayerSaveStore::Save(store, first, Pass));
    }
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int newer = 0;
    int last = 0;
    constexpr int Kills = 220;
    for (int k = 1; k <= Kills; ++k) {
        const int base = k * 1'000'000;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(dir, base);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::PreferencesStore store(dir);
        PlayerRecord loaded;
        ASSERT_EQ(PlayerSaveStore::Load(store, Pass, loaded), PlayerSaveStore::LoadResult::Loaded) << "kill " << k;
        ASSERT_FALSE(std::filesystem::exists(dir / "prefs.json.bad")) << "kill " << k;
        ASSERT_GE(loaded.FightsPlayed, last) << "an older record came back at kill " << k;
        if (loaded.FightsPlayed >= base) ++newer;
        last = loaded.FightsPlayed;
    }
    engine::Log::SetSink({});
    // Most kills land after a few saves; if none did, the test did not test anything.
    EXPECT_GT(newer, Kills / 4);
    std::filesystem::remove_all(dir);
}

}  // namespace
