/*
 * Drives the level manager through real scene changes, with the game data and player data managers
 * that the menu scene creates. The fixture goes from the start scene to the menu and keeps
 * pointers to both managers; a test then enters a match scene, calls the level manager and looks
 * at flags, events, counters and the saved record. Each scene load brings a new level manager, so
 * the old pointer must be dropped after a move and a new one fetched. The two data managers
 * outlive the moves and carry mode, selections and progress across.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameScenes.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerDataManager.h"
#include "game/core/PlayerSaveStore.h"
#include "game/core/ServiceLocator.h"
#include "tests/game/core/CoreTestFixture.h"

#include "BuildConfig.h"

using namespace MyGame;
using MyGame::Managers::GameDataManager;
using MyGame::Managers::LevelManager;
using MyGame::Managers::PlayerDataManager;
using Mode = GameDataManager::GameModeType;

namespace {

class Level : public core_test::CoreTest {
  protected:
    // The order matters: the base class creates the engine and the store, Install makes the scenes
    // known, and only then can scene 0 be loaded. The managers are fetched last, since they don't
    // exist before the menu does.
    void SetUp() override {
        CoreTest::SetUp();
        GameScenes::Install();
        eng->LoadSceneNow(0);  // the start scene goes on to the menu, which brings the managers
        Frame();
        Frame();
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), GameScenes::MainMenu);
        gd = GameDataManager::Instance();
        player = PlayerDataManager::Instance();
    }
    // A match scene as the menu starts it, one frame in.
    LevelManager* Enter(const char* scene) {
        EXPECT_TRUE(engine::SceneManager::LoadScene(scene));
        Frame();
        Frame();
        return ServiceLocator::GetService<LevelManager>(true);
    }
    // Frames after a scene move (a move asked for outside a frame happens at once).
    LevelManager* AfterMove() {
        Frame();
        Frame();
        return ServiceLocator::GetService<LevelManager>(true);
    }
    // Reads the count through a second store opened on the same directory, so a value that was
    // changed in memory but never saved doesn't show up.
    int StoredFights() {
        PlayerRecord r;
        auto disk = Reopened();
        PlayerSaveStore::Load(disk, BuildConfig::ProductName, r);
        return r.FightsPlayed;
    }
    GameDataManager* gd = nullptr;
    PlayerDataManager* player = nullptr;
};

TEST_F(Level, FlagsStartFalseAndTheLevelIsLoadedBeforeTheFirstFrame) {
    engine::SceneManager::LoadScene(GameScenes::CampaignLevel);  // outside a frame: at once
    auto* lm = ServiceLocator::GetService<LevelManager>(false);
    ASSERT_NE(lm, nullptr);
    // No frame has run since the load, so this sees the flags before the level reports itself
    // loaded.
    EXPECT_FALSE(lm->Loaded() || lm->Started() || lm->Failed() || lm->Completed() || lm->Paused());
    int loaded = 0;
    // Must subscribe before the frame below, which raises the event. The subscription lasts as
    // long as sub does.
    auto sub = lm->LevelLoaded.SubscribeScoped([&] { ++loaded; });
    Frame();
    EXPECT_TRUE(lm->Loaded());
    EXPECT_EQ(loaded, 1);
    lm->StartLevel();
    EXPECT_TRUE(lm->Started());
}

TEST_F(Level, ALossSetsBothFlagsAndCompletesWithNoStarsAfterFailing) {
    LevelManager* lm = Enter(GameScenes::SimpleLevel);
    // Declared before the subscriptions, so it is destroyed after them and the handlers never
    // write to a dead list.
    std::vector<std::string> events;
    auto a = lm->LevelFailed.SubscribeScoped([&] { events.push_back("failed"); });
    auto b = lm->LevelCompleted.SubscribeScoped(
        [&](int stars) { events.push_back("completed " + std::to_string(stars)); });
    // What the match logic does when the last player's fighter dies.
    lm->FailLevel();
    lm->CompleteLevel(0);
    EXPECT_TRUE(lm->Failed());
    EXPECT_TRUE(lm->Completed());
    // The exact list also shows that FailLevel by itself doesn't raise the completed event.
    EXPECT_EQ(events, (std::vector<std::string>{"failed", "completed 0"}));
}

TEST_F(Level, PausingTwiceStopsTimeAndAnnouncesEachTime) {
    LevelManager* lm = Enter(GameScenes::SimpleLevel);
    int paused = 0, unpaused = 0;
    auto a = lm->LevelPaused.SubscribeScoped([&] { ++paused; });
    auto b = lm->LevelUnpaused.SubscribeScoped([&] { ++unpaused; });
    lm->Pause();
    engine::Time::setTimeScale(0.5f);  // someone else wrote it meanwhile
    // Pausing again has to write the time scale even though the level is already paused; otherwise
    // the 0.5 would stay and the game would creep on.
    lm->Pause();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(paused, 2);
    EXPECT_TRUE(lm->Paused());
    // Pauses don't nest: one Unpause ends both, and the scale goes to 1, not back to the 0.5
    // written in between.
    lm->Unpause();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(unpaused, 1);
    EXPECT_FALSE(lm->Paused());
}

TEST_F(Level, NextAndPreviousMoveThroughTheLevelsAndReloadTheMatchScene) {
    // One move: the mode, both level counters before it, the direction, and both counters after
    // it. Campaign mode moves the campaign counter and the other modes the simple one, so each
    // case also checks that the other counter stays put.
    struct Case {
        const char* what;
        Mode mode;
        bool randomSimple;
        int campaign, simple;  // before
        bool next;
        int campaignAfter, simpleAfter;
    };
    // Last valid indices, taken from the catalogue so the table holds for any number of levels. At
    // least two of each are needed, or the step from 0 to 1 would leave the list.
    const int lastC = gd->CampaignLevelsData.Count() - 1, lastS = gd->LevelsData.Count() - 1;
    ASSERT_GE(lastC, 1);
    ASSERT_GE(lastS, 1);
    const Case cases[] = {
        {"next on the last campaign level starts over", Mode::Campaign, false, lastC, 0, true, 0, 0},
        {"next campaign level", Mode::Campaign, false, 0, 1, true, 1, 1},
        {"next on the last simple level repeats it", Mode::OnePlayer, false, 0, lastS, true, 0, lastS},
        {"next simple level", Mode::Online, false, 1, 0, true, 1, 1},
        {"previous on campaign level 0 stays", Mode::Campaign, false, 0, 1, false, 0, 1},
        {"previous on simple level 0 stays", Mode::TwoPlayers, false, 1, 0, false, 1, 0},
        {"previous simple level", Mode::Survival, false, 0, 1, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gd->SetGameMode(c.mode);
        gd->RandomSimpleLevel = c.randomSimple;
        const char* scene = c.mode == Mode::Campaign ? GameScenes::CampaignLevel : GameScenes::SimpleLevel;
        LevelManager* lm = Enter(scene);
        // Keeps watch on this scene's manager: the Ref turns false when the reload destroys it,
        // while lm would dangle.
        engine::Ref<LevelManager> old = lm;
        // Set after entering, right before the move, so that nothing done while loading can alter
        // the starting point.
        player->CurrentCampaignLevel = c.campaign;
        player->CurrentSimpleLevel = c.simple;
        const int fights = player->FightsPlayed;
        c.next ? lm->NextLevel() : lm->PreviousLevel();
        EXPECT_EQ(player->CurrentCampaignLevel, c.campaignAfter);
        EXPECT_EQ(player->CurrentSimpleLevel, c.simpleAfter);
        // Leaving a match counts as a fight even where the level index doesn't change.
        EXPECT_EQ(player->FightsPlayed, fights + 1);
        EXPECT_EQ(StoredFights(), fights + 1) << "saved before the scene moves";
        LevelManager* now = AfterMove();
        EXPECT_FALSE(old) << "the scene was reloaded";
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), scene);
        EXPECT_TRUE(now->Loaded());
    }
}

TEST_F(Level, RandomSimpleLevelPicksEveryLevelOverManyRestarts) {
    gd->SetGameMode(Mode::OnePlayer);
    gd->RandomSimpleLevel = true;
    LevelManager* lm = Enter(GameScenes::SimpleLevel);
    const int count = gd->LevelsData.Count();
    std::vector<bool> seen(static_cast<size_t>(count), false);
    // With even picks, the chance of missing a given level in 30 * count tries is about e^-30, so
    // a failure points to the pick and not to bad luck.
    for (int i = 0; i < 30 * count; ++i) {
        // Back to the last level each round, where a plain step would stay.
        player->CurrentSimpleLevel = count - 1;
        lm->NextLevel();  // would repeat the last level without the random pick
        ASSERT_GE(player->CurrentSimpleLevel, 0);
        ASSERT_LT(player->CurrentSimpleLevel, count);
        seen[static_cast<size_t>(player->CurrentSimpleLevel)] = true;
        // The move replaced the level manager, so the next round needs the new one.
        lm = AfterMove();
    }
    for (int i = 0; i < count; ++i) EXPECT_TRUE(seen[static_cast<size_t>(i)]) << i;
}

TEST_F(Level, TwoRestartsCountTwoFightsAndCancelPendingCalls) {
    LevelManager* lm = Enter(GameScenes::CampaignLevel);
    const int fights = player->FightsPlayed;
    bool called = false;
    // Due after 6 frames. The restart comes before any frame runs, and the 20 frames at the end
    // are well past that time, so a call that survived would have fired.
    engine::Tween::DelayedCall(0.1f, [&] { called = true; });
    lm->RestartLevel();
    // Calling RestartLevel on the first manager again would use a destroyed object.
    lm = AfterMove();
    lm->RestartLevel();
    AfterMove();
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(called) << "a restart cancels every pending delayed call";
    EXPECT_EQ(player->FightsPlayed, fights + 2);
    EXPECT_EQ(StoredFights(), fights + 2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), GameScenes::CampaignLevel);
}

TEST_F(Level, ToMenuCountsAFightAndGoesBackThroughTheStartSceneKeepingTheManagers) {
    gd->SetGameMode(Mode::Survival);
    // Skin 4 and Survival are not the defaults, so managers created anew by the menu would be
    // noticed.
    gd->Player1SelectedSkin = 4;
    LevelManager* lm = Enter(GameScenes::SimpleLevel);
    const int fights = player->FightsPlayed;
    lm->ToMenu();
    EXPECT_EQ(StoredFights(), fights + 1);
    // Already true before the next frame, because the move was asked for outside one.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 0);
    Frame();  // the start scene asks for the menu, loaded at the end of this frame
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), GameScenes::MainMenu);
    Frame();  // the menu's copies of the managers remove themselves
    EXPECT_EQ(GameDataManager::Instance(), gd);
    EXPECT_EQ(PlayerDataManager::Instance(), player);
    EXPECT_EQ(gd->GameMode(), Mode::Survival);
    EXPECT_EQ(gd->Player1SelectedSkin, 4);
    EXPECT_EQ(player->FightsPlayed, fights + 1);
    // Exactly one of each is left: the copies are gone and the originals, compared by pointer
    // above, remain.
    EXPECT_EQ(engine::FindObjectsOfType<GameDataManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<PlayerDataManager>().size(), 1u);
}

TEST_F(Level, UnknownSceneNamesForBuildersAreRefused) {
    // The refusal shows in the return value and in a log line that names the scene, so a misspelt
    // name is easy to find.
    EXPECT_FALSE(GameScenes::AddBuilder("Nowhere", [](engine::Scene&) {}));
    EXPECT_TRUE(Logged("Nowhere"));
}

}  // namespace
