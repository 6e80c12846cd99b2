/*
 * Checks that a JSON settings file reaches the advert and analytics managers when a scene is built
 * from it. Each test passes a path to a helper that loads a one-scene build list and steps one
 * frame, then reads the manager singletons and the captured log. The cases cover the shipped
 * settings, a file with wrongly typed fields, and a file that is absent or unparsable. Handwritten
 * settings live in a temporary directory that belongs to the fixture.
 */
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "AdsFixture.h"
#include "engine/core/SceneManager.h"
#include "game/core/ContentDirectory.h"
#include "game/services/AdsAnalyticsSetup.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LocalRewardedAdProvider.h"

using MyGame::AdsAnalyticsSetup;
using MyGame::LocalRewardedAdProvider;
using MyGame::Managers::AdsManager;
using MyGame::Managers::AnalyticsManager;

namespace {

class AdsAnalyticsSetupTest : public AdsFixture {
  protected:
    std::filesystem::path dir;

    AdsAnalyticsSetupTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sr-ads-XXXXXX").string();
        // mkdtemp replaces the X's inside the buffer it is given, so the string must be mutable
        // and is read only afterwards.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir = pattern;
    }
    ~AdsAnalyticsSetupTest() override {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the destructor.
        std::filesystem::remove_all(dir, ec);
    }

    // Loads a scene built from the settings at `path` and runs its first frame.
    void Build(const std::string& path) {
        engine.SetBuildList(
            {{"Menu", [path](engine::Scene& s) { AdsAnalyticsSetup::BuildManagers(s, path); }}});
        engine.LoadSceneNow(0);
        Frames(1);
    }
    std::string Write(const std::string& text) {
        auto path = dir / "ads_analytics.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(path) << text;
        return path.string();
    }
    // Null when the provider is of another type.
    const LocalRewardedAdProvider* Local() const {
        return dynamic_cast<const LocalRewardedAdProvider*>(AdsManager::Instance()->Provider());
    }
};

TEST_F(AdsAnalyticsSetupTest, ShippedSettingsGiveOurOwnAdvertReadyToShow) {
    Build(MyGame::ContentDirectory::Get() + "/" + AdsAnalyticsSetup::SettingsFile);
    AdsManager* ads = AdsManager::Instance();
    EXPECT_EQ(ads->androidRewardedAdUnitId, "ANDROID_REWARDED_AD_UNIT_ID");
    EXPECT_EQ(ads->iOSRewardedAdUnitId, "IOS_REWARDED_AD_UNIT_ID");
    ASSERT_NE(Local(), nullptr);
    EXPECT_EQ(Local()->GetSettings().title, "Sponsored break");
    EXPECT_TRUE(Local()->IsLoaded(ads->rewardedAdUnitId));
    EXPECT_TRUE(AnalyticsManager::Instance()->analyticsInitialized());
    EXPECT_FALSE(Logged("ads_analytics.json"));
}

TEST_F(AdsAnalyticsSetupTest, SettingsReachTheManagersBeforeTheyStartAndBadFieldsAreNamed) {
    Build(Write(R"({"AdsManager": {"androidRewardedAdUnitId": "unit-7", "useDebugger": "yes"},
                   "localAdverts": {"failLoads": true, "watchSeconds": 8},
                   "AnalyticsManager": {"attributionKey": 12}})"));
    AdsManager* ads = AdsManager::Instance();
    EXPECT_EQ(ads->rewardedAdUnitId, "unit-7");
    // The first retry waits 2 s, far longer than the single 1/60 s frame run here, so exactly one
    // failure is counted.
    EXPECT_EQ(ads->retryAttempt, 1);  // loads set to fail
    EXPECT_EQ(Local()->GetSettings().watchSeconds, 8.0f);
    EXPECT_TRUE(Logged("ads_analytics.json: AdsManager: field \"useDebugger\""));
    EXPECT_TRUE(Logged("ads_analytics.json: AnalyticsManager: field \"attributionKey\""));
    EXPECT_FALSE(ads->useDebugger);
}

TEST_F(AdsAnalyticsSetupTest, MissingOrBrokenFileLeavesTheDefaults) {
    // Both paths are made before the first pass; absent.json is never written.
    for (const std::string& path : {(dir / "absent.json").string(), Write("{ not json")}) {
        SCOPED_TRACE(path);
        logLines.clear();
        Build(path);
        EXPECT_TRUE(Logged(path));
        EXPECT_EQ(AdsManager::Instance()->rewardedAdUnitId, "ANDROID_REWARDED_AD_UNIT_ID");
        EXPECT_EQ(Local()->GetSettings().watchSeconds, LocalRewardedAdProvider::Settings{}.watchSeconds);
        // The persistent managers of this load go before the next one.
        engine::DestroyImmediate(AdsManager::Instance()->gameObject());
        // An AdsManager left alive would make the next pass's copy remove itself, and the checks
        // would read the old one.
        engine::DestroyImmediate(AnalyticsManager::Instance()->gameObject());
    }
}

}  // namespace
