// The count-down and the booster windows of a campaign match, calling into the real match logic.
#include <memory>

#include "HudFixture.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/FighterTemplate.h"
#include "game/fighter/SandboxScene.h"
#include "game/hud/MatchControls.h"
#include "game/match/GameLogicManager.h"
#include "game/services/AdsManager.h"
#include "game/services/LocalRewardedAdProvider.h"
#include "game/services/RewardedAdOverlayView.h"
#include "tests/game/services/AdsTestDoubles.h"

using namespace hud_test;
using MyGame::GameScenes;
using MyGame::Managers::AdsManager;
using MyGame::Managers::GameLogicManager;

namespace {

class Boosters : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        eng->AddSystem(std::make_unique<engine::PhysicsSystem>());
        engine::Time::setFixedDeltaTime(1.0f / 60.0f);
        MyGame::SandboxScene::LoadProjectSettings();
        MyGame::FighterTemplate::RegisterAll();
        player->FightsPlayed = 10;  // past the rate prompt
        ads = std::make_shared<ads_test::RecordingAdProvider>();
        AdsManager::Instance()->SetProvider(ads);
        Frame();  // the advert manager starts and asks for its first advert
        ads->AnswerLoad(true);
    }
    // A campaign match with the match logic and one fighter of the level (a campaign keeps its
    // opponents as the level brings them).
    void EnterCampaign() {
        Enter(Mode::Campaign, GameScenes::CampaignLevel);
        logic = engine::GameObject::Create("GameLogic")->AddComponent<GameLogicManager>();
        engine::GameObject* fighter = MyGame::SandboxScene::SpawnFighter(1, 0, 0, "Enemy");
        ASSERT_NE(fighter, nullptr);
        body = fighter->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        used = 0;
        lastUsed = -1;
        logic->BoosterUsed.Subscribe([this](int booster) {
            ++used;
            lastUsed = booster;
        });
    }
    // Frames past the count-down (four seconds) with the windows settled.
    void PastCountDown() { Frames(4 * 60 + 20); }

    std::shared_ptr<ads_test::RecordingAdProvider> ads;
    GameLogicManager* logic = nullptr;
    engine::Rigidbody2D* body = nullptr;
    int used = 0, lastUsed = -1;
};

TEST_F(Boosters, TheCountDownFreezesTheFightersAndOpensTheBoostersAtItsEnd) {
    EnterCampaign();
    Frame();
    EXPECT_TRUE(body->isKinematic()) << "frozen while the count-down runs";
    EXPECT_FALSE(ui->BoostersPanel->IsOn());
    Frames(3 * 60);
    EXPECT_TRUE(body->isKinematic());
    Frames(70);
    EXPECT_FALSE(body->isKinematic()) << "released when it ends";
    EXPECT_TRUE(ui->BoostersPanel->IsOn());
    Settle();
    EXPECT_FALSE(Named<engine::UIWindow>("CounterPanel")->IsOn()) << "the count-down window closes";
}

TEST_F(Boosters, ABoosterIsAppliedOnlyWhenTheAdvertEarnsItsReward) {
    EnterCampaign();
    PastCountDown();

    ASSERT_TRUE(Tap("ShieldBooster"));
    EXPECT_EQ(logic->SelectedBooster, 1);
    EXPECT_TRUE(ui->ConfirmBoosterPanel->IsOn());
    Settle();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the fight stands still while the choice is open";

    // The advert is closed before its end: no booster, the question stays.
    ASSERT_TRUE(Tap("WatchButton"));
    ASSERT_EQ(ads->Count("Show:ANDROID_REWARDED_AD_UNIT_ID"), 1);
    EXPECT_EQ(AdsManager::Instance()->currentPlacement, "booster");
    ads->EndShow(false);
    Settle();
    EXPECT_EQ(used, 0);
    EXPECT_TRUE(ui->ConfirmBoosterPanel->IsOn());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // No advert ready: the press does nothing at all.
    ASSERT_FALSE(ads->ready);
    ASSERT_TRUE(Tap("WatchButton"));
    EXPECT_EQ(ads->Count("Show:ANDROID_REWARDED_AD_UNIT_ID"), 1);
    EXPECT_TRUE(ui->ConfirmBoosterPanel->IsOn());

    // Watched to the end: applied once, the question closes and the fight goes on.
    ads->AnswerLoad(true);
    ASSERT_TRUE(Tap("WatchButton"));
    ads->EndShow(true);
    Settle();  // the booster comes in the match's next Update
    EXPECT_EQ(used, 1);
    EXPECT_EQ(lastUsed, 1);
    EXPECT_FALSE(ui->ConfirmBoosterPanel->IsOn());
    Settle();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(ui->BoostersPanel->IsOn()) << "the boosters stay on offer";
}

TEST_F(Boosters, ClosingWithoutWatchingRestoresTimeAndAppliesNothing) {
    EnterCampaign();
    PastCountDown();
    ASSERT_TRUE(Tap("ArrowsBooster"));
    Settle();
    ASSERT_TRUE(Tap("NoButton"));
    Settle();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(ui->ConfirmBoosterPanel->IsOn());
    EXPECT_EQ(used, 0);
    EXPECT_EQ(logic->SelectedBooster, 2) << "the last choice is kept";

    ASSERT_TRUE(Tap("HealthBooster"));
    EXPECT_EQ(logic->SelectedBooster, 0);
}

TEST_F(Boosters, ARewardArrivingAfterTheMatchHasGoneDoesNothing) {
    EnterCampaign();
    PastCountDown();
    ASSERT_TRUE(Tap("HealthBooster"));
    Settle();
    ASSERT_TRUE(Tap("WatchButton"));
    level->ToMenu();  // the scene goes while the advert plays
    Frames(3);
    ads->EndShow(true);
    EXPECT_EQ(used, 0);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), GameScenes::MainMenu);
}

}  // namespace

namespace {

// The game's own advert screen on the booster question, pressed as a player would.
class BoostersWithOurAdverts : public Boosters {
  protected:
    void SetUp() override {
        Boosters::SetUp();
        auto provider = std::make_shared<MyGame::LocalRewardedAdProvider>(
            MyGame::LocalRewardedAdProvider::Settings{"Sponsored break", 5, false},
            [] { return std::make_unique<MyGame::RewardedAdOverlayView>(); });
        local = provider.get();
        AdsManager* ads = AdsManager::Instance();
        ads->SetProvider(provider);
        // Started with the recording service: ours is brought up as the manager would have.
        provider->Initialize("", {});
        provider->Load(ads->rewardedAdUnitId, {});
    }
    // The advert lives outside the scene, so its button is found through the screen.
    bool TapClose() {
        auto* screen = local->Screen();
        auto* view = screen ? dynamic_cast<MyGame::RewardedAdOverlayView*>(screen->View()) : nullptr;
        if (!view) return false;
        const engine::Vector2 at =
            view->CloseButton()->gameObject()->GetComponent<engine::RectTransform>()->screenRect().center();
        input->PushMouseButton(engine::MouseButton::Left, true, at);
        Frame();
        input->PushMouseButton(engine::MouseButton::Left, false, at);
        Frame();
        return true;
    }
    MyGame::LocalRewardedAdProvider* local = nullptr;
};

TEST_F(BoostersWithOurAdverts, OneClickShowsTheAdvertAndOnlyTheWholeOneEarnsTheBooster) {
    EnterCampaign();
    PastCountDown();
    ASSERT_TRUE(Tap("ShieldBooster"));
    Settle();

    ASSERT_TRUE(Tap("WatchButton"));
    ASSERT_NE(local->Screen(), nullptr) << "one click starts the advert";
    Frames(90);  // a second and a half of the five
    ASSERT_TRUE(TapClose());
    Settle();
    EXPECT_EQ(used, 0) << "closed early: no booster";
    EXPECT_TRUE(ui->ConfirmBoosterPanel->IsOn());

    ASSERT_TRUE(Tap("WatchButton"));
    ASSERT_NE(local->Screen(), nullptr);
    Frames(5 * 60 + 5);
    ASSERT_TRUE(TapClose());
    EXPECT_EQ(used, 1) << "watched to the end";
}

}  // namespace
