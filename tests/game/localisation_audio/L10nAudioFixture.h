/*
 * Builds a new engine for each test and takes it apart again afterwards. SetUp installs the
 * preferences store, the log sink and the language override before the engine is created, so
 * whatever runs inside it meets them from the start. TearDown destroys the engine first, while
 * those globals are still in place, and then withdraws them. Tests move time on with Frame and
 * Frames and read captured lines through Logged.
 */
#pragma once
// An engine with a headless audio system holding the game's synthesised clips, a preferences
// store in a fresh temporary directory, a pinned system language and captured warnings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SystemLanguage.h"
#include "game/localisation_audio/SoundBank.h"

namespace l10n_audio_test {

class L10nAudioTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!bank) bank = new MyGame::SoundBank();  // synthesised once for the whole binary
    }

    void SetUp() override {
        // mkdtemp rewrites the six X characters in place, so the pattern has to be a writable
        // string, and it holds the real directory name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "sr-l10n-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        store = std::make_unique<engine::PreferencesStore>(dir);
        engine::PreferencesStore::SetCurrent(store.get());
        // The sink captures this, so TearDown must replace it before the fixture is gone. The line
        // is a view and is copied into logs.
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) logs.emplace_back(line);
        });
        engine::SystemLanguage::SetOverride("EN");
        eng = std::make_unique<engine::Engine>();
        engine::Time::setFixedDeltaTime(1.0f);  // no physics steps needed
        audio = eng->AddSystem(std::make_unique<engine::AudioSystem>(/*headless=*/true));
        audio->AddClips(bank->clips());
    }
    void TearDown() override {
        eng.reset();
        engine::SystemLanguage::SetOverride(std::nullopt);
        engine::PreferencesStore::SetCurrent(nullptr);
        store.reset();
        engine::Log::SetSink({});
        std::filesystem::remove_all(dir);
    }

    void Frame() { eng->Tick(1.0f / 60.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    bool Logged(const std::string& part) const {
        for (auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    static inline MyGame::SoundBank* bank = nullptr;
    std::filesystem::path dir;
    std::unique_ptr<engine::PreferencesStore> store;
    std::unique_ptr<engine::Engine> eng;
    // Borrowed from eng, so it dangles once TearDown resets the engine.
    engine::AudioSystem* audio = nullptr;
    std::vector<std::string> logs;
};

}  // namespace l10n_audio_test
