/*
 * Checks which calls the analytics manager makes to its three services, and in what order, using
 * recording doubles that write into one shared list. Enable builds a manager around the doubles;
 * EnableReady also delivers the app-event service's answer and empties the list, so a test
 * compares only the calls it causes. The tests cover event contents, start-up and re-enabling,
 * failing services, pausing and resuming, a second manager, and the player's stored consent.
 */
#include "AnalyticsFixture.h"
#include "AnalyticsTestDoubles.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/platform/PreferencesStore.h"
#include "game/services/GDPR.h"

using analytics_test::CallLog;
using analytics_test::RecordingAppEvents;
using analytics_test::RecordingAttribution;
using analytics_test::RecordingGameAnalytics;
using MyGame::Managers::AnalyticsManager;

namespace {

class AnalyticsManagerTest : public AnalyticsFixture {
  protected:
    // Declared before the doubles, which are built with its address and append to it.
    CallLog calls;
    std::shared_ptr<RecordingAppEvents> app = std::make_shared<RecordingAppEvents>(&calls);
    std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>(&calls);
    std::shared_ptr<RecordingGameAnalytics> game = std::make_shared<RecordingGameAnalytics>(&calls);
    AnalyticsManager* analytics = nullptr;

    // The doubles are shared with the manager, so a test can still change their behaviour or fire
    // their stored handlers after it is created.
    void Enable() { analytics = CreateManager({app, attribution, game}, "attr-key"); }
    // Enabled and initialised; the log then holds only what follows.
    void EnableReady() {
        // FinishInitialize calls the handler that Initialize stored, so the manager has to be
        // enabled first.
        Enable();
        app->FinishInitialize();
        calls.clear();
    }
};

// The two level indexes usually differ within a row, so reading the wrong one gives the wrong
// name: Campaign takes the campaign index, the other modes the simple one. The star counts cover
// each outcome: 0 and 2 give "Lose", 3 gives "Win", and 5 gives an empty result, which leaves the
// design event as "_Survival_mode".
TEST_F(AnalyticsManagerTest, StartAndEndEventsCarryModeLevelAndResult) {
    struct Case {
        Mode mode;
        int campaignLevel, simpleLevel;
        int stars;  // -1: the start of the level
        CallLog expected;
    };
    const Case cases[] = {
        {Mode::Campaign,
         1,
         2,
         -1,
         {"app:LevelStarted mode=Campaign level=Old Bridge", "attribution:LevelStarted Old Bridge",
          "game:start_Campaign_level"}},
        {Mode::OnePlayer,
         1,
         2,
         -1,
         {"app:LevelStarted mode=OnePlayer level=Dock", "attribution:LevelStarted Dock",
          "game:play_OnePlayer_mode"}},
        {Mode::Survival,
         0,
         0,
         -1,
         {"app:LevelStarted mode=Survival level=Arena", "attribution:LevelStarted Arena",
          "game:play_Survival_mode"}},
        {Mode::Campaign,
         0,
         2,
         0,
         {"app:LevelCompleted mode=Campaign level=Forest Path result=Lose",
          "attribution:LevelCompleted Forest Path", "game:Lose_Campaign_level"}},
        {Mode::TwoPlayers,
         0,
         1,
         3,
         {"app:LevelCompleted mode=TwoPlayers level=Rooftop result=Win", "attribution:LevelCompleted Rooftop",
          "game:Win_TwoPlayers_mode"}},
        {Mode::Online,
         1,
         0,
         2,
         {"app:LevelCompleted mode=Online level=Arena result=Lose", "attribution:LevelCompleted Arena",
          "game:Lose_Online_mode"}},
        {Mode::Survival,
         0,
         2,
         5,
         {"app:LevelCompleted mode=Survival level=Dock result=", "attribution:LevelCompleted Dock",
          "game:_Survival_mode"}},
    };
    EnableReady();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.front());
        Select(c.mode, c.campaignLevel, c.simpleLevel);
        // Emptied for each row, since the comparison below is with the whole list.
        calls.clear();
        if (c.stars < 0)
            analytics->OnLevelStarted();
        else
            analytics->OnLevelCompleted(c.stars);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(AnalyticsManagerTest, FirstEnableInitialisesEveryServiceOnce) {
    Enable();
    EXPECT_EQ(calls, (CallLog{"app:Initialize", "attribution:GetClient attr-key", "attribution:Connect",
                              "game:Initialize"}));
    // True before the app-event service has answered: the flag says that start-up was begun, not
    // that this service is ready.
    EXPECT_TRUE(analytics->analyticsInitialized());
    app->FinishInitialize();
    EXPECT_EQ(calls.back(), "app:ActivateApp");

    // Neither switching the component nor its object off and on may start the services or open a
    // second session.
    calls.clear();
    analytics->setEnabled(false);
    analytics->setEnabled(true);
    analytics->gameObject()->SetActive(false);
    analytics->gameObject()->SetActive(true);
    EXPECT_TRUE(calls.empty());
}

// A service that is already running gets no Initialize, so no answer will come; ActivateApp has to
// be sent straight from enabling.
TEST_F(AnalyticsManagerTest, AlreadyInitialisedAppEventServiceIsOnlyActivated) {
    app->initialized = true;
    Enable();
    EXPECT_EQ(calls.front(), "app:ActivateApp");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "app:Initialize"), 0);
}

TEST_F(AnalyticsManagerTest, AppEventServiceFailingToInitialiseIsLoggedAndTheOthersStillWork) {
    app->initializeSucceeds = false;
    Enable();
    // The handler runs on failure too. The manager learns the outcome from IsInitialized, which
    // stays false here, so it logs and does not activate.
    app->FinishInitialize();
    EXPECT_TRUE(Logged("app-event service failed to initialise"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "app:ActivateApp"), 0);
    calls.clear();
    Select(Mode::OnePlayer, 0, 0);
    analytics->OnLevelStarted();
    EXPECT_EQ(calls.back(), "game:play_OnePlayer_mode");
}

TEST_F(AnalyticsManagerTest, WithoutAnAttributionClientOnlyAttributionEventsAreSkipped) {
    // Makes GetClient return null, which leaves the manager without a client to send through.
    attribution->acceptsKey = false;
    EnableReady();
    Select(Mode::Campaign, 0, 0);
    analytics->OnLevelStarted();
    analytics->OnLevelCompleted(3);
    EXPECT_EQ(calls, (CallLog{"app:LevelStarted mode=Campaign level=Forest Path", "game:start_Campaign_level",
                              "app:LevelCompleted mode=Campaign level=Forest Path result=Win",
                              "game:Win_Campaign_level"}));
}

TEST_F(AnalyticsManagerTest, ResumingTheApplicationReconnectsAttribution) {
    EnableReady();
    engine.SetApplicationPaused(true);
    EXPECT_TRUE(calls.empty());
    engine.SetApplicationPaused(false);
    // Resuming asks for a client again with the same key instead of reusing the old one; pausing
    // by itself sends nothing.
    EXPECT_EQ(calls, (CallLog{"attribution:GetClient attr-key", "attribution:Connect"}));

    // A key refused on resume leaves no stale client behind.
    attribution->acceptsKey = false;
    engine.SetApplicationPaused(false);
    // The refused GetClient call is itself logged with the "attribution:" prefix, so it has to go
    // before the events are counted.
    calls.clear();
    analytics->OnLevelStarted();
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(), [](auto& c) { return c.starts_with("attribution:"); }), 0);
}

// The service's own interface pauses the game; showing the game again gives back the time scale
// it had, so a game paused before stays paused.
TEST_F(AnalyticsManagerTest, AppEventInterfacePausesTheGameAndRestoresItsTimeScale) {
    EnableReady();
    // 1 is normal play, 0 a game that was already paused, and 0.3 a slowed one, which shows that
    // the earlier value is restored and not simply set to 1.
    for (float before : {1.0f, 0.0f, 0.3f}) {
        SCOPED_TRACE(before);
        engine::Time::setTimeScale(before);
        app->onInterface(false);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // If the second hide saved the scale again it would save 0, and the game would stay
        // stopped after the interface closed.
        app->onInterface(false);  // told twice: the first scale is kept
        app->onInterface(true);
        EXPECT_EQ(engine::Time::timeScale(), before);
    }
    // With no saved scale to return to, showing the game sets 1, even over a scale of 0.
    engine::Time::setTimeScale(0);
    app->onInterface(true);  // shown without having been hidden
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AnalyticsManagerTest, LevelIndexOutsideTheCatalogueIsReportedWithoutAName) {
    EnableReady();
    // The fixture's campaign list has two levels, so index 7 is out of range. The event is still
    // sent with an empty level name, and the log names the bad index.
    Select(Mode::Campaign, 7, 0);
    analytics->OnLevelCompleted(0);
    EXPECT_EQ(calls.front(), "app:LevelCompleted mode=Campaign level= result=Lose");
    EXPECT_TRUE(Logged("CurrentCampaignLevel 7 is outside the 2 levels"));
}

TEST_F(AnalyticsManagerTest, LaterCopyInitialisesNothing) {
    EnableReady();
    CallLog copyCalls;
    auto copyApp = std::make_shared<RecordingAppEvents>(&copyCalls);
    // The copy has its own list, so anything it started would show there and not among the first
    // manager's calls.
    CreateManager({copyApp, std::make_shared<RecordingAttribution>(&copyCalls),
                   std::make_shared<RecordingGameAnalytics>(&copyCalls)},
                  "other");
    EXPECT_TRUE(copyCalls.empty());
    EXPECT_EQ(AnalyticsManager::Instance(), analytics);
}

// The consent answer decides whether anything is reported; no answer yet (no question asked,
// or no lookup) is not a no.
TEST_F(AnalyticsManagerTest, ADeclinedConsentStartsNoServiceAndReportsNothing) {
    struct Case {
        const char* label;
        int stored;  // -1: no answer stored
        bool reported;
    };
    for (Case c : {Case{"declined", 0, false}, Case{"accepted", 1, true}, Case{"not asked", -1, true}}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "sr-consent-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        auto store = std::make_unique<engine::PreferencesStore>(pattern);
        // For -1 the key is left unset, which is how "not asked" differs from a stored 0.
        if (c.stored >= 0) store->SetInt(Utilities::GDPR::ConsentKey, c.stored);
        engine::PreferencesStore::SetCurrent(store.get());
        calls.clear();

        Enable();
        // In the declined case Initialize was not called, so there is no handler to run. In the
        // third case `initialized` is still true from the second, so the manager only activates
        // the service and there is again nothing to answer.
        if (c.reported && !app->initialized) app->FinishInitialize();
        Select(Mode::OnePlayer, 0, 0);
        analytics->OnLevelStarted();
        analytics->OnLevelCompleted(3);
        // Resuming is another way to reach attribution, so a declined player's resume must not
        // connect it either.
        analytics->OnApplicationPause(false);
        EXPECT_EQ(analytics->analyticsInitialized(), c.reported) << c.label;
        EXPECT_EQ(calls.empty(), !c.reported) << c.label;

        // Destroyed at once because a later copy initialises nothing: a manager left over from one
        // case would keep the next from starting.
        engine::DestroyImmediate(analytics->gameObject());
        engine::PreferencesStore::SetCurrent(nullptr);
        store.reset();
        std::filesystem::remove_all(pattern);
    }
}

}  // namespace
