/*
 * Runs the analytics manager with its default services and reads back the analytics.jsonl file
 * they write. The fixture makes a temporary directory and installs a preferences store there
 * before a manager is created, because the services write beside the current store. Tests then
 * send level events and compare the file, line by line, with the expected output of the three
 * services. A second fixture installs no store and checks that events are dropped with a logged
 * reason.
 */
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "AnalyticsFixture.h"
#include "engine/platform/PreferencesStore.h"

namespace {

// The default services, writing analytics.jsonl next to the preferences store.
class AnalyticsLocalServicesTest : public AnalyticsFixture {
  protected:
    std::filesystem::path dir;
    std::unique_ptr<engine::PreferencesStore> store;

    AnalyticsLocalServicesTest() {
        // mkdtemp overwrites the XXXXXX in place, so the pattern has to be a writable string, and
        // `dir` is taken from it only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "sr-analytics-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir = pattern;
        store = std::make_unique<engine::PreferencesStore>(dir);
        engine::PreferencesStore::SetCurrent(store.get());
    }
    ~AnalyticsLocalServicesTest() override {
        // Uninstalled before the member `store` is destroyed, so the global pointer does not
        // dangle into the next test.
        engine::PreferencesStore::SetCurrent(nullptr);
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Each line as "service event k=v ...".
    std::vector<std::string> Lines() const {
        // Parsing into ordered_json keeps the parameters in the order they were written, so the
        // comparison covers their order too. A parameter that is not a string makes get throw and
        // fails the test.
        std::vector<std::string> out;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string text; std::getline(in, text);) {
            auto line = nlohmann::ordered_json::parse(text);
            std::string described =
                line["params"]["service"].get<std::string>() + " " + line["event"].get<std::string>();
            for (auto& [key, value] : line["params"].items())
                if (key != "service") described += " " + key + "=" + value.get<std::string>();
            out.push_back(described);
        }
        return out;
    }
};

TEST_F(AnalyticsLocalServicesTest, EveryServiceAppendsTaggedJsonLinesWithoutTheKey) {
    auto* analytics = CreateManager({}, "secret-attribution-key");
    // Campaign index 1 is the second campaign level, "Old Bridge"; the 3 stars passed below give
    // the result "Win".
    Select(Mode::Campaign, 1, 0);
    analytics->OnLevelStarted();
    analytics->OnLevelCompleted(3);

    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "app_events ActivateApp",
                           "attribution Connect",
                           "game_analytics SessionStart",
                           "app_events LevelStarted mode=Campaign level=Old Bridge",
                           "attribution LevelStarted value=Old Bridge",
                           "game_analytics DesignEvent id=start_Campaign_level",
                           "app_events LevelCompleted mode=Campaign level=Old Bridge result=Win",
                           "attribution LevelCompleted value=Old Bridge",
                           "game_analytics DesignEvent id=Win_Campaign_level",
                       }));
    // The raw text is searched, not the parsed lines, so the key would be found in any field.
    std::ifstream in(dir / "analytics.jsonl");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find("secret-attribution-key"), std::string::npos);
}

// An empty key removes just the attribution lines. Index 2 of the non-campaign list is "Dock", and
// outside the campaign the design event reads play_..._mode instead of start_..._level.
TEST_F(AnalyticsLocalServicesTest, WithoutAnAttributionKeyTheOtherServicesStillWrite) {
    auto* analytics = CreateManager({}, "");
    Select(Mode::OnePlayer, 0, 2);
    analytics->OnLevelStarted();
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "app_events ActivateApp",
                           "game_analytics SessionStart",
                           "app_events LevelStarted mode=OnePlayer level=Dock",
                           "game_analytics DesignEvent id=play_OnePlayer_mode",
                       }));
    EXPECT_TRUE(Logged("attributionKey is empty"));
}

}  // namespace

namespace {

class AnalyticsWithoutStoreTest : public AnalyticsFixture {};

// Nowhere to write: the game goes on, the log says why nothing is recorded.
TEST_F(AnalyticsWithoutStoreTest, DefaultServicesDropEventsAndSayWhy) {
    // Guards the premise: a store left installed by an earlier test would give the services
    // somewhere to write.
    ASSERT_FALSE(engine::PreferencesStore::HasCurrent());
    auto* analytics = CreateManager({}, "key");
    EXPECT_TRUE(analytics->analyticsInitialized());
    EXPECT_TRUE(Logged("analytics events are dropped"));
    Select(Mode::Online, 0, 1);
    analytics->OnLevelStarted();
    analytics->OnLevelCompleted(3);
}

}  // namespace
