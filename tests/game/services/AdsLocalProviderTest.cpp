#include <memory>
#include <optional>

#include "AdsFixture.h"
#include "engine/core/SceneManager.h"
#include "game/services/AdsManager.h"
#include "game/services/LocalRewardedAdProvider.h"

using MyGame::IRewardedAdView;
using MyGame::LocalRewardedAdProvider;

namespace {

// What the screen showed, kept outside the view (the view dies with the screen).
struct ViewLog {
    std::string title;
    std::vector<int> remaining;
    int watched = 0;
    std::function<void()> close;
};

class RecordingView final : public IRewardedAdView {
  public:
    explicit RecordingView(ViewLog* log) : log(log) {}
    void Open(engine::GameObject*, std::string_view title, std::function<void()> onClose) override {
        log->title = std::string(title);
        log->close = std::move(onClose);
    }
    void ShowRemaining(int seconds) override { log->remaining.push_back(seconds); }
    void ShowWatched() override { ++log->watched; }

  private:
    ViewLog* log;
};

class AdsLocalProviderTest : public AdsFixture {
  protected:
    ViewLog view;
    LocalRewardedAdProvider provider{LocalRewardedAdProvider::Settings{"Sponsored break", 3, false},
                                     [this] { return std::make_unique<RecordingView>(&view); }};
    std::vector<bool> finished;  // each Show's report

    // A screen still open reports when it goes; that must happen while `finished` exists, not in
    // the engine's teardown after this fixture's members are gone.
    ~AdsLocalProviderTest() override {
        if (auto* screen = provider.Screen()) engine::DestroyImmediate(screen->gameObject());
    }

    std::optional<bool> Load(std::string_view unit = "unit") {
        std::optional<bool> answer;
        provider.Load(unit, [&](bool loaded, std::string_view) { answer = loaded; });
        return answer;
    }
    void Show(std::string_view unit = "unit") {
        provider.Show(unit, [this](bool watched) { finished.push_back(watched); });
    }
    void InitializeAndLoad() {
        provider.Initialize("", [] {});
        ASSERT_EQ(Load(), true);
    }
};

TEST_F(AdsLocalProviderTest, LoadsAnswerAtOnceAndFailWhenToldTo) {
    EXPECT_EQ(Load(), false);  // before Initialize
    bool initialized = false;
    provider.Initialize("any key", [&] { initialized = true; });
    EXPECT_TRUE(initialized);
    EXPECT_EQ(Load("a"), true);
    EXPECT_TRUE(provider.IsLoaded("a"));
    EXPECT_FALSE(provider.IsLoaded("b"));
    provider.SetFailLoads(true);
    EXPECT_EQ(Load("b"), false);
    EXPECT_FALSE(provider.IsLoaded("b"));
}

// The game behind the advert is often paused (booster confirmation), so the countdown must run on
// the unscaled clock.
TEST_F(AdsLocalProviderTest, CountdownRunsInUnscaledTimeAndClosingAfterItEarnsTheReward) {
    InitializeAndLoad();
    engine::Time::setTimeScale(0);
    Show();
    ASSERT_NE(provider.Screen(), nullptr);
    EXPECT_FALSE(provider.IsLoaded("unit"));  // an advert is shown once
    EXPECT_EQ(view.title, "Sponsored break");
    float watchedAfter = SecondsUntil([&] { return view.watched > 0; });
    EXPECT_NEAR(watchedAfter, 3.0f, 1.5f * kFrame);
    EXPECT_EQ(view.remaining, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_TRUE(finished.empty());  // the reward is collected by closing

    view.close();
    view.close();  // a second press reports nothing more
    EXPECT_EQ(finished, std::vector<bool>{true});
    Frames(1);
    EXPECT_EQ(provider.Screen(), nullptr);
}

TEST_F(AdsLocalProviderTest, ClosingEarlyOrLosingTheScreenEarnsNothing) {
    InitializeAndLoad();
    Show();
    Frames(60);
    view.close();
    EXPECT_EQ(finished, std::vector<bool>{false});

    ASSERT_EQ(Load(), true);
    Show();
    Frames(1);
    engine::Destroy(provider.Screen()->gameObject());
    Frames(1);
    EXPECT_EQ(finished, (std::vector<bool>{false, false}));
}

TEST_F(AdsLocalProviderTest, ShowWithoutALoadedAdvertReportsAtOnceWithoutAScreen) {
    provider.Initialize("", [] {});
    Show();
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_EQ(provider.Screen(), nullptr);
}

TEST_F(AdsLocalProviderTest, ScreenOutlivesASceneLoad) {
    engine.SetBuildList({{"A", [](engine::Scene&) {}}, {"B", [](engine::Scene&) {}}});
    engine.LoadSceneNow(0);
    InitializeAndLoad();
    Show();
    engine::SceneManager::LoadScene(1);
    Frames(2);
    ASSERT_NE(provider.Screen(), nullptr);
    EXPECT_TRUE(finished.empty());
}

// The whole path as the booster button uses it, with the headless view standing in for a player
// who sits through the advert.
TEST_F(AdsLocalProviderTest, ManagerWithTheLocalServicePaysOutAndHasTheNextAdvertReady) {
    auto local = std::make_shared<LocalRewardedAdProvider>();
    auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<MyGame::Managers::AdsManager>();
    ads->SetProvider(local);
    Frames(1);
    ASSERT_TRUE(local->IsLoaded(ads->rewardedAdUnitId));

    int boosters = 0;
    ads->ShowRewardedVideo("booster", [&] { ++boosters; });
    EXPECT_NEAR(SecondsUntil([&] { return boosters > 0; }), local->GetSettings().watchSeconds, 1.5f * kFrame);
    EXPECT_TRUE(local->IsLoaded(ads->rewardedAdUnitId));

    // A service that stops filling: the request does nothing and the manager keeps retrying.
    local->SetFailLoads(true);
    ads->ShowRewardedVideo("booster", [&] { ++boosters; });
    SecondsUntil([&] { return local->Screen() == nullptr; });
    EXPECT_EQ(ads->retryAttempt, 1);
    ads->ShowRewardedVideo("unlock_weapon", [&] { ++boosters; });
    EXPECT_EQ(local->Screen(), nullptr);
    EXPECT_NEAR(SecondsUntil([&] { return ads->retryAttempt == 2; }), 2.0f, 1.5f * kFrame);
    local->SetFailLoads(false);
    EXPECT_NEAR(SecondsUntil([&] { return local->IsLoaded(ads->rewardedAdUnitId); }), 4.0f, 1.5f * kFrame);
    EXPECT_EQ(ads->retryAttempt, 0);
    EXPECT_EQ(boosters, 2);
}

// A match started on its own makes the manager on the player's first press: that press, before
// the manager's first frame, already shows the advert.
TEST_F(AdsLocalProviderTest, APressBeforeTheManagersFirstFrameShowsTheAdvert) {
    auto local = std::make_shared<LocalRewardedAdProvider>(
        LocalRewardedAdProvider::Settings{"Sponsored break", 3, false},
        [this] { return std::make_unique<RecordingView>(&view); });
    auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<MyGame::Managers::AdsManager>();
    ads->SetProvider(local);
    int boosters = 0;
    ads->ShowRewardedVideo("booster", [&] { ++boosters; });
    ASSERT_NE(local->Screen(), nullptr) << "one press";
    Frames(2);
    EXPECT_EQ(ads->retryAttempt, 0) << "started once: its own start adds no second load";
    EXPECT_NEAR(SecondsUntil([&] { return view.watched > 0; }), 3.0f, 3 * kFrame);
    view.close();
    EXPECT_EQ(boosters, 1);
}

}  // namespace
