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

// Saves a growing counter for ever; writes one byte to `ready` after the first save, so that the
// parent's kill lands among the saves that follow.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, int base, int ready) {
    engine::PreferencesStore store(dir);
    PlayerRecord r;
    r.DataVersion = 1;
    r.CampaignLevelsLocked = {false, true};
    r.WeaponsLocked.assign(40, true);  // a record of some size, so writes take a while
    for (int i = 0;; ++i) {
        r.FightsPlayed = base + i;
        PlayerSaveStore::Save(store, r, Pass);
        if (i == 0 && write(ready, "x", 1) != 1) _exit(1);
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
    int last = 0;
    constexpr int Kills = 220;
    for (int k = 1; k <= Kills; ++k) {
        const int base = k * 1'000'000;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SaveForever(dir, base, pipeFds[1]);
        }
        close(pipeFds[1]);
        char byte = 0;
        ASSERT_EQ(read(pipeFds[0], &byte, 1), 1);
        close(pipeFds[0]);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::PreferencesStore store(dir);
        PlayerRecord loaded;
        ASSERT_EQ(PlayerSaveStore::Load(store, Pass, loaded), PlayerSaveStore::LoadResult::Loaded)
            << "kill " << k;
        ASSERT_FALSE(std::filesystem::exists(dir / "prefs.json.bad")) << "kill " << k;
        // The child's first save was complete before the kill; nothing older may come back.
        ASSERT_GE(loaded.FightsPlayed, base) << "kill " << k;
        ASSERT_GT(loaded.FightsPlayed, last) << "kill " << k;
        last = loaded.FightsPlayed;
    }
    engine::Log::SetSink({});
    std::filesystem::remove_all(dir);
}

}  // namespace
