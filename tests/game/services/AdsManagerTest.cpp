#include <memory>
#include <stdexcept>

#include "AdsFixture.h"
#include "AdsTestDoubles.h"
#include "engine/tween/Tween.h"
#include "game/services/AdsManager.h"

using ads_test::RecordingAdProvider;
using MyGame::Managers::AdsManager;

namespace {

class AdsManagerTest : public AdsFixture {
  protected:
    std::shared_ptr<RecordingAdProvider> service = std::make_shared<RecordingAdProvider>();
    AdsManager* ads = nullptr;

    // A manager with its settings, started on the first frame.
    void StartManager(bool useDebugger = false) {
        ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        ads->maxKey = "sdk-key";
        ads->androidRewardedAdUnitId = "rewarded-unit";
        ads->useDebugger = useDebugger;
        ads->SetProvider(service);
        Frames(1);
    }
    // Started, with one advert loaded and ready.
    void StartWithAdvertReady() {
        StartManager();
        service->AnswerLoad(true);
    }
};

TEST_F(AdsManagerTest, StartInitialisesTheServiceAndLoadsForThePlatformUnit) {
    StartManager();
    EXPECT_EQ(ads->rewardedAdUnitId, "rewarded-unit");
    EXPECT_EQ(service->calls, (std::vector<std::string>{"Initialize:sdk-key", "Load:rewarded-unit"}));
    service->pendingInit();
    EXPECT_EQ(service->Count("Diagnostics"), 0);
}

TEST_F(AdsManagerTest, DebuggerOpensOnceTheServiceIsInitialised) {
    StartManager(true);
    EXPECT_EQ(service->Count("Diagnostics"), 0);
    service->pendingInit();
    EXPECT_EQ(service->Count("Diagnostics"), 1);
}

// The waits follow the unscaled clock: a booster confirmation or pause holds the time scale at 0
// while the player may be waiting for an advert.
TEST_F(AdsManagerTest, FailedLoadsRetryAfter2Then4Then8SecondsAndASuccessResetsTheWait) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        service = std::make_shared<RecordingAdProvider>();
        StartManager();
        engine::Time::setTimeScale(timeScale);
        auto nextLoad = [&] {
            size_t before = service->loadTimes.size();
            return SecondsUntil([&] { return service->loadTimes.size() > before; });
        };
        for (float expected : {2.0f, 4.0f, 8.0f}) {
            service->AnswerLoad(false);
            EXPECT_NEAR(nextLoad(), expected, 1.5f * kFrame);
        }
        EXPECT_EQ(ads->retryAttempt, 3);
        service->AnswerLoad(true);
        EXPECT_EQ(ads->retryAttempt, 0);

        // Show and close the advert; the load after it fails and waits 2 s again.
        ads->ShowRewardedVideo("booster", [] {});
        service->EndShow(false);
        service->AnswerLoad(false);
        EXPECT_NEAR(nextLoad(), 2.0f, 1.5f * kFrame);
        engine::DestroyImmediate(ads->gameObject());
    }
}

// A match start cancels every tween and delayed call; the advert must keep trying regardless.
TEST_F(AdsManagerTest, CancellingAllTweensDoesNotEndTheRetries) {
    StartManager();
    service->AnswerLoad(false);
    Frames(10);
    engine::Tween::CancelAll();
    EXPECT_GT(SecondsUntil([&] { return service->loadTimes.size() == 2; }), 0.0f);
}

TEST_F(AdsManagerTest, RetryWaitKeepsDoublingWithoutOverflow) {
    EXPECT_EQ(AdsManager::RetryDelaySeconds(1), 2.0f);
    EXPECT_EQ(AdsManager::RetryDelaySeconds(5), 32.0f);
    EXPECT_GT(AdsManager::RetryDelaySeconds(1000), 1e9f);
    EXPECT_LT(AdsManager::RetryDelaySeconds(1000), 1e10f);
}

TEST_F(AdsManagerTest, NoAdvertReadyDoesNothingAndNeverRunsTheCallback) {
    StartManager();
    int rewards = 0;
    ads->ShowRewardedVideo("booster", [&] { ++rewards; });
    EXPECT_EQ(service->Count("Show:rewarded-unit"), 0);
    EXPECT_FALSE(ads->rewardedVideoCallback);
    // The advert that loads later is not shown by the earlier request, and its reward (from some
    // other show) would not run the ignored action either.
    service->AnswerLoad(true);
    Frames(5);
    EXPECT_EQ(service->Count("Show:rewarded-unit"), 0);
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsManagerTest, RewardRunsOnlyWhenWatchedToTheEndAndTheNextAdvertLoadsEitherWay) {
    struct Case {
        const char* placement;
        bool watchedToEnd;
        int rewards;
    };
    for (Case c : {Case{"booster", true, 1}, Case{"unlock_weapon", true, 1}, Case{"booster", false, 0},
                   Case{"unlock_weapon", false, 0}}) {
        SCOPED_TRACE(std::string(c.placement) + (c.watchedToEnd ? " watched" : " closed early"));
        service = std::make_shared<RecordingAdProvider>();
        StartWithAdvertReady();
        int rewards = 0;
        ads->ShowRewardedVideo(c.placement, [&] { ++rewards; });
        EXPECT_EQ(ads->currentPlacement, c.placement);
        // The placement only names the request; the service is asked for the ad unit.
        EXPECT_EQ(service->calls.back(), "Show:rewarded-unit");
        const int loadsBefore = service->Count("Load:rewarded-unit");
        service->EndShow(c.watchedToEnd);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(service->Count("Load:rewarded-unit"), loadsBefore + 1);
        engine::DestroyImmediate(ads->gameObject());
    }
}

TEST_F(AdsManagerTest, ThrowingRewardActionIsLoggedAndTheNextAdvertStillLoadsAndPays) {
    StartWithAdvertReady();
    ads->ShowRewardedVideo("booster", [] { throw std::runtime_error("booster panel gone"); });
    service->EndShow(true);
    EXPECT_TRUE(Logged("booster panel gone"));
    ASSERT_TRUE(service->pendingLoad);

    service->AnswerLoad(true);
    ads->ShowRewardedVideo("unlock_weapon", [] { throw 42; });
    service->EndShow(true);
    EXPECT_TRUE(Logged("reward action for \"unlock_weapon\" failed"));
    ASSERT_TRUE(service->pendingLoad);

    service->AnswerLoad(true);
    int rewards = 0;
    ads->ShowRewardedVideo("booster", [&] { ++rewards; });
    service->EndShow(true);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, ServiceThrowingOnShowIsLogged) {
    StartWithAdvertReady();
    service->throwOnShow = true;
    int rewards = 0;
    EXPECT_NO_THROW(ads->ShowRewardedVideo("booster", [&] { ++rewards; }));
    EXPECT_TRUE(Logged("Failed to Show Rewarded"));
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsManagerTest, AnswersAndRetriesAfterTheManagerIsGoneAreDropped) {
    StartManager();
    auto lateLoad = service->pendingLoad;
    service->AnswerLoad(false);  // a retry is pending
    engine::Destroy(ads->gameObject());
    Frames(1);
    const size_t loads = service->loadTimes.size();
    Frames(5 * 60);
    EXPECT_EQ(service->loadTimes.size(), loads);
    lateLoad(true, "");  // an answer for the destroyed manager
    EXPECT_EQ(service->loadTimes.size(), loads);
}

TEST_F(AdsManagerTest, LaterCopyLeavesTheServiceAlone) {
    StartManager();
    auto copyService = std::make_shared<RecordingAdProvider>();
    // The provider goes in before the copy wakes (and removes itself).
    auto* go = engine::GameObject::Create("AdsManager");
    go->SetActive(false);
    go->AddComponent<AdsManager>()->SetProvider(copyService);
    go->SetActive(true);
    Frames(2);
    EXPECT_TRUE(copyService->calls.empty());
    EXPECT_EQ(AdsManager::Instance(), ads);
}

}  // namespace
