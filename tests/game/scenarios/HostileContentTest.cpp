// A content folder where a file the game reads is a folder (or missing): the game starts, says
// which file, falls back, and plays on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/GameApp.h"
#include "game/core/ContentDirectory.h"
#include "game/core/GameScenes.h"
#include "game/hud/MatchHud.h"
#include "game/services/ConsentSettings.h"

namespace {

namespace fs = std::filesystem;

// Each round takes a fresh copy of the real content, turns a single file into a folder, runs the
// game on it and searches the collected messages for that file's name.
TEST(HostileContent, AFolderInPlaceOfAFileIsNamedAndTheGameGoesOn) {
    const fs::path real = std::getenv("SR_CONTENT_DIR");
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("sr_hostile_" + std::to_string(::getpid()));
    for (const char* file : {"settings/project.json", "settings/ads_analytics.json", "settings/store.json",
                             "settings/consent.json", "catalogue/weapons.json", "localisation/words.xml"}) {
        SCOPED_TRACE(file);
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(real, root / "content", fs::copy_options::recursive);
        fs::remove(root / "content" / file);
        // Creates the file's own path as a folder too, for example settings/store.json/inside, so
        // the folder is not even empty.
        fs::create_directories(root / "content" / file / "inside");

        std::vector<std::string> errors;
        // The sink writes into this round's errors by reference, so it has to be taken out again
        // before that vector goes; this happens only after the app is destroyed, so messages from
        // its shutdown are collected too.
        engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) errors.emplace_back(line);
        });
        {
            MyGame::GameOptions options;
            options.headless = true;
            options.dataDir = (root / "data").string();
            options.contentDir = (root / "content").string();
            options.seeded = true;
            fs::create_directories(options.dataDir);
            MyGame::GameApp app(options);
            std::string error;
            ASSERT_TRUE(app.Init(error)) << error;
            app.engine().LoadSceneNow(engine::SceneManager::BuildIndexOf(MyGame::GameScenes::MainMenu));
            app.engine().RunFrames(30);
            // rfind from position 0 is a starts-with test: the address must be usable even when
            // store.json cannot be read.
            EXPECT_EQ(MyGame::UI::MatchHud::StorePageUrl().rfind("https://", 0), 0u);
            // The consent screen reads its settings when it opens (the start scene, not run here).
            Utilities::ConsentSettings::Load(MyGame::ContentDirectory::Get() + "/settings/consent.json");
            engine::Time::setTimeScale(1);
            app.Quit();
        }
        engine::Log::SetSink({});
        bool named = false;
        // Both parts must stand in the same message; naming the file without the reason is not
        // enough.
        for (const std::string& line : errors)
            named |= line.find(file) != std::string::npos && line.find("is a folder") != std::string::npos;
        EXPECT_TRUE(named) << "no message names " << file << " as a folder; first: "
                           << (errors.empty() ? std::string("none") : errors.front());
    }
    // The directory setting outlives the app, so it is changed before the copy it may still name
    // is deleted.
    MyGame::ContentDirectory::Set("");
    fs::remove_all(root);
}

}  // namespace
