#pragma once
// An engine with the game's build list, a preferences store in a fresh temporary directory and
// captured log lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferencesStore.h"

namespace core_test {

inline std::filesystem::path MakeTempDir(const char* tag) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("sr-") + tag + "-XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = MakeTempDir("core");
        ASSERT_FALSE(dir.empty());
        store = std::make_unique<engine::PreferencesStore>(dir);
        engine::PreferencesStore::SetCurrent(store.get());
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) logs.emplace_back(line);
        });
        eng = std::make_unique<engine::Engine>();
        engine::Time::setFixedDeltaTime(1.0f);  // no physics steps needed here
    }
    void TearDown() override {
        eng.reset();
        engine::PreferencesStore::SetCurrent(nullptr);
        store.reset();
        engine::Log::SetSink({});
        std::filesystem::remove_all(dir);
    }
    void Frame() { eng->Tick(1.0f / 60.0f); }
    // A store read back from disk, as the next run of the game would see it.
    engine::PreferencesStore Reopened() const { return engine::PreferencesStore(dir); }
    bool Logged(const std::string& part) const {
        for (auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::PreferencesStore> store;
    std::unique_ptr<engine::Engine> eng;
    std::vector<std::string> logs;
};

}  // namespace core_test
