// The way from the menu to a match, driven headless through the menu's own windows and panels.
#include <set>

#include <nlohmann/json.hpp>

#include "MenuFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/ui/UIText.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/Stickman.h"
#include "game/menus/CampaignLevelSelector.h"
#include "game/menus/LevelButton.h"
#include "game/menus/SimpleLevelSelector.h"

using namespace menu_test;
using MyGame::GameScenes;

namespace {

using MenuFlow = MenuTest;

// Gathers the fighters of the demo on show now, or an empty list when there is none. Ask again
// after a reload, as an earlier list still points at the fighters of the demo before it.
std::vector<MyGame::Stickman*> DemoFighters(MyGame::MainMenu* menu) {
    return menu->currentDemoScene ? menu->currentDemoScene->GetComponentsInChildren<MyGame::Stickman>()
                                  : std::vector<MyGame::Stickman*>{};
}

TEST_F(MenuFlow, TheMenuOpensOnTheMainWindowWithADemoFightBehindIt) {
    EXPECT_TRUE(On(menu->mainPanel.get()));
    for (auto* w : {menu->campaignPanel.get(), menu->selectLevelPanel.get(), menu->settingsPanel.get(),
                    menu->selectPlayersPanel->window()})
        EXPECT_FALSE(On(w));
    // One load has happened by the time the fixture is ready; the tests below wait for this
    // counter to leave 1.
    EXPECT_EQ(menu->demoLoads(), 1);
    ASSERT_NE(menu->currentDemoScene, nullptr);
    EXPECT_GE(DemoFighters(menu).size(), 2u);
    Seconds(0.5f);
    ASSERT_NE(menu->cameraFollow, nullptr);
    EXPECT_TRUE(menu->cameraFollow->Active()) << "the camera follows the demo's player shortly after";
    EXPECT_TRUE(menu->cameraFollow->target() &&
                menu->cameraFollow->target()->gameObject()->CompareTag("Player"));
}

// Reads the templates without starting the demos. A skin is told by the name of the fighter's
// object, and sets keep the distinct values: demos with 2, 2 and 3 fighters give two different
// counts.
TEST_F(MenuFlow, TheDemoTemplatesDifferInArenaSkinsWeaponsAndFighters) {
    ASSERT_GE(menu->demoScenes.size(), 3u);
    std::set<size_t> counts;
    std::set<std::string> skins;
    for (const std::string& name : menu->demoScenes) {
        engine::GameObject* tpl = engine::Templates::Find(name);
        ASSERT_NE(tpl, nullptr) << name;
        auto fighters = tpl->GetComponentsInChildren<MyGame::Stickman>(true);
        counts.insert(fighters.size());
        for (auto* f : fighters) skins.insert(f->gameObject()->name());
    }
    EXPECT_GE(counts.size(), 2u) << "different numbers of fighters";
    EXPECT_GE(skins.size(), 4u) << "different skins";
}

TEST_F(MenuFlow, TwoDemoDeathsWithinTwoSecondsLoadOneNewDemo) {
    auto fighters = DemoFighters(menu);
    ASSERT_GE(fighters.size(), 2u);
    // The damage is meant to kill at one blow, since the slowed time and the reload follow from a
    // death.
    fighters[0]->Hit(10000);
    EXPECT_LT(engine::Time::timeScale(), 1) << "a death is shown slowed";
    Seconds(0.5f);
    // The second death falls inside the wait begun by the first, the case where a second reload
    // could be queued.
    fighters[1]->Hit(10000);
    // The reload waits 2 s of game time, slowed at first.
    const float diedAt = engine::Time::time() - 0.5f * 0.3f;
    // Stops on the frame of the reload, so that the time read below is the time of the load. The
    // limit of 600 frames is generous because slowed time stretches the wait.
    for (int i = 0; i < 60 * 10 && menu->demoLoads() == 1; ++i) Frame();
    EXPECT_EQ(menu->demoLoads(), 2);
    // The moment of death is worked out, not recorded: half a second of frames at a time scale of
    // 0.3 is 0.15 s of game time. The bound of 1.9 instead of 2 absorbs the error of that
    // estimate.
    EXPECT_GE(engine::Time::time() - diedAt, 1.9f);
    // Long enough for a reload queued by the second death to show itself as a third load.
    Seconds(6);
    EXPECT_EQ(menu->demoLoads(), 2) << "one reload for both deaths";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_GE(DemoFighters(menu).size(), 2u);
}

TEST_F(MenuFlow, ADemoWithoutADeathGivesWayAfterItsTime) {
    // The demo already running keeps the limit it started with, so a death is used to bring in one
    // that runs under the new limit.
    menu->maxDemoSeconds = 1.5f;
    DemoFighters(menu).at(0)->Hit(10000);  // the next demo starts with the short time
    for (int i = 0; i < 60 * 10 && menu->demoLoads() == 1; ++i) Frame();
    ASSERT_EQ(menu->demoLoads(), 2);
    // Nobody fights in this one.
    for (auto* f : DemoFighters(menu)) f->GetComponent<MyGame::EnemyController>()->active = false;
    // With the fighters switched off no death can end the demo, which leaves its time limit. 1.2 s
    // stays short of the 1.5 s, and the further 0.6 s makes 1.8 s, past it.
    Seconds(1.2f);
    EXPECT_EQ(menu->demoLoads(), 2);
    Seconds(0.6f);
    EXPECT_EQ(menu->demoLoads(), 3);
}

TEST_F(MenuFlow, ALockedWeaponOnEitherSideHidesPlayUntilItIsUnlocked) {
    const int locked = 3;  // locked at a new game
    // Everything below rests on this weapon being locked, so a change to the starting locks stops
    // the test here.
    ASSERT_TRUE(player->WeaponsLocked.at(locked));
    menu->OnMainMenuButtonClick(static_cast<int>(Mode::Online));  // the second side stays hidden
    Settle();
    engine::GameObject* play = menu->selectPlayersPanel->playButton->gameObject();
    EXPECT_TRUE(Shown(play));
    menu->player2WeaponPanel->SelectedWeapon(locked);
    EXPECT_FALSE(Shown(menu->selectPlayersPanel->player2CustomizePanel->gameObject()));
    EXPECT_FALSE(Shown(play)) << "the hidden side's locked weapon counts too";
    // Weapon 1 is free at a new game, so choosing it lifts the block without any unlocking.
    menu->player2WeaponPanel->SelectedWeapon(1);
    EXPECT_TRUE(Shown(play));

    menu->player1WeaponPanel->SelectedWeapon(locked);
    EXPECT_FALSE(Shown(play));
    EXPECT_TRUE(Shown(menu->player1WeaponPanel->unlockWeaponPanel.get()));
    // The search starts at the parent of the first player's weapon panel, because a search by name
    // through the whole scene could find the button of the other side.
    ASSERT_TRUE(
        Tap("UnlockButton", menu->player1WeaponPanel->gameObject()->transform()->parent()->gameObject()));
    // The rewarded advert runs to its end headless, then the weapon is free.
    for (int i = 0; i < 60 * 40 && player->WeaponsLocked.at(locked); ++i) Frame();
    EXPECT_FALSE(player->WeaponsLocked.at(locked));
    Settle();
    EXPECT_FALSE(Shown(menu->player1WeaponPanel->unlockWeaponPanel.get()));
    EXPECT_TRUE(Shown(play));
    EXPECT_EQ(ActiveScene(), GameScenes::MainMenu);
}

TEST_F(MenuFlow, SelectorsWrapAtBothEnds) {
    // The three selectors are of different classes with differently named methods; wrapping them
    // in functions lets one loop put them all through the same steps.
    struct Case {
        const char* what;
        std::function<int()> get;
        std::function<void(int)> set;
        std::function<void()> next, previous;
        int count;
    };
    auto* skins = menu->player1SkinPanel.get();
    auto* weapons = menu->player1WeaponPanel.get();
    auto* ai = menu->selectAILevelPanel.get();
    const Case cases[] = {
        {"skins", [&] { return skins->SelectedSkin(); }, [&](int v) { skins->SelectedSkin(v); },
         [&] { skins->NextSkin(); }, [&] { skins->PreviousSkin(); }, gd->SkinsData.Count()},
        {"weapons", [&] { return weapons->SelectedWeapon(); }, [&](int v) { weapons->SelectedWeapon(v); },
         [&] { weapons->NextWeapon(); }, [&] { weapons->PreviousWeapon(); }, gd->WeaponsData.Count()},
        {"AI levels", [&] { return ai->SelectedLevel(); }, [&](int v) { ai->SelectedLevel(v); },
         [&] { ai->NextLevel(); }, [&] { ai->PreviousLevel(); }, 10},
    };
    for (const Case& c : cases) {
        // With ten entries: start at 9, next gives 0, previous gives 9 again, and previous once
        // more gives 8. The last step shows that an ordinary move still goes by one after a wrap.
        c.set(c.count - 1);
        c.next();
        EXPECT_EQ(c.get(), 0) << c.what << ": next on the last";
        c.previous();
        EXPECT_EQ(c.get(), c.count - 1) << c.what << ": previous on the first";
        c.previous();
        EXPECT_EQ(c.get(), c.count - 2) << c.what;
    }
    // The index counts from 0 and the label from 1, so index 9 reads "10" and the wrap to index 0
    // reads "1".
    ai->SelectedLevel(9);
    EXPECT_EQ(ai->aiLevelText->text, "10");
    ai->NextLevel();
    EXPECT_EQ(ai->aiLevelText->text, "1");
}

TEST_F(MenuFlow, AWeaponWhoseFileIsBrokenIsPassedOverByTheSelector) {
    auto* weapons = menu->player1WeaponPanel.get();
    const auto& list = gd->WeaponsData.Weapons;
    // Entry 3 must exist, so that there is something to land on beyond the broken entry 2.
    ASSERT_GE(list.size(), 4u);
    // Entry 2's template replaced by a file with an unknown component: flawed, so unavailable.
    const std::string broken = list[2].Prefab;
    engine::Templates::LoadJson(
        nlohmann::json{{"name", broken}, {"components", nlohmann::json::array({{{"type", "NoSuchThing"}}})}},
        "broken weapon file");
    // Starting at 1, next would come to 2 and has to go on to 3. Entry 3 is locked at a new game
    // and is still offered: a locked weapon can be selected, an unavailable one cannot.
    weapons->SelectedWeapon(1);
    weapons->NextWeapon();
    EXPECT_EQ(weapons->SelectedWeapon(), 3) << "next skips the broken weapon";
    weapons->PreviousWeapon();
    EXPECT_EQ(weapons->SelectedWeapon(), 1) << "and so does previous";
    weapons->PreviousWeapon();
    EXPECT_EQ(weapons->SelectedWeapon(), 0) << "the random entry stays selectable";
}

TEST_F(MenuFlow, OnlineWithTheRandomWeaponGivesPlayerOneAConcreteWeapon) {
    menu->OnMainMenuButtonClick(static_cast<int>(Mode::Online));
    Settle();
    // Entry 0 stands for a random weapon and has to be replaced by a real one before the match.
    menu->player1WeaponPanel->SelectedWeapon(0);
    // Cleared first, so that finding it set at the end shows that the online start set it.
    gd->RandomAILevel = false;
    ASSERT_TRUE(Tap("PlayButton"));
    EXPECT_TRUE(Shown(menu->selectPlayersPanel->searchForOpponentPanel->gameObject()));
    // The two waits add up to 5.1 s, just over the longest search. The first ends before the
    // shortest one could, so both ends of the range are checked whatever length was drawn.
    Seconds(2.9f);
    EXPECT_EQ(ActiveScene(), GameScenes::MainMenu) << "the search lasts at least 3 s";
    Seconds(2.2f);
    EXPECT_EQ(ActiveScene(), GameScenes::SimpleLevel) << "and at most 5 s";
    // From 1 to the count less one are the real weapons; a 0 here would mean that the random entry
    // reached the match unresolved.
    EXPECT_GE(gd->Player1SelectedWeapon, 1);
    EXPECT_LT(gd->Player1SelectedWeapon, gd->WeaponsData.Count());
    EXPECT_GE(gd->Player2SelectedWeapon, 1);
    EXPECT_TRUE(gd->RandomAILevel);
    EXPECT_EQ(gd->GameMode(), Mode::Online);
}

TEST_F(MenuFlow, CancellingTheSearchStartsNothingAndPlayTriesAgain) {
    menu->OnMainMenuButtonClick(static_cast<int>(Mode::Online));
    Settle();
    ASSERT_TRUE(Tap("PlayButton"));
    Seconds(1);
    ASSERT_TRUE(Tap("CancelSearchButton"));
    EXPECT_FALSE(Shown(menu->selectPlayersPanel->searchForOpponentPanel->gameObject()));
    // Longer than the longest search, so a countdown that outlived the cancelling would have
    // changed the scene by now.
    Seconds(6);
    EXPECT_EQ(ActiveScene(), GameScenes::MainMenu);
    // The second try shows that cancelling leaves the panel ready for a new search, which then
    // runs its full length.
    ASSERT_TRUE(Tap("PlayButton"));
    Seconds(5.2f);
    EXPECT_EQ(ActiveScene(), GameScenes::SimpleLevel);
}

TEST_F(MenuFlow, ADemoDeathDuringTheSearchDoesNotStopIt) {
    menu->OnMainMenuButtonClick(static_cast<int>(Mode::Online));
    Settle();
    ASSERT_TRUE(Tap("PlayButton"));
    // The death sets off slowed time and a demo reload while the search is still counting; neither
    // may take the search down with it.
    DemoFighters(menu).at(0)->Hit(10000);
    // More than the five seconds of the longest search, which leaves room for the time slowed by
    // the death.
    Seconds(8);
    EXPECT_EQ(ActiveScene(), GameScenes::SimpleLevel);
}

TEST_F(MenuFlow, TheCampaignOffersOnlyUnlockedLevels) {
    menu->OnMainMenuButtonClick(static_cast<int>(Mode::Campaign));
    Settle();
    ASSERT_TRUE(Tap("PlayButton"));
    Settle();
    ASSERT_TRUE(On(menu->campaignPanel.get()));
    // Looked for below the campaign window, because the list in the simple level window is called
    // "Content" as well.
    auto* selector = Find<MyGame::UI::CampaignLevelSelector>("Content", menu->campaignPanel->gameObject());
    ASSERT_NE(selector, nullptr);
    ASSERT_EQ(selector->buttons.size(), static_cast<size_t>(gd->CampaignLevelsData.Count()));
    MyGame::UI::LevelButton* first = selector->buttons[0].get();
    MyGame::UI::LevelButton* second = selector->buttons[1].get();
    EXPECT_FALSE(first->Locked()) << "the first level is open at a new game";
    ASSERT_TRUE(second->Locked());
    EXPECT_TRUE(Shown(second->LockedPanel.get()));
    EXPECT_FALSE(Shown(first->LockedPanel.get()));
    EXPECT_EQ(first->LevelNameText->text, gd->CampaignLevelsData.Levels[0].name);

    // Set to the first level beforehand, so that a press wrongly accepted on the second would show
    // as a changed number.
    player->CurrentCampaignLevel = 0;
    // The result is not checked, since Tap returns true for any active control, even one that
    // ignores the press. The scene and the level number tell what happened.
    Tap(second->gameObject());
    Frame();
    EXPECT_EQ(ActiveScene(), GameScenes::MainMenu) << "a locked level cannot be pressed";
    EXPECT_EQ(player->CurrentCampaignLevel, 0);
    ASSERT_TRUE(Tap(first->gameObject()));
    Frame();
    EXPECT_EQ(ActiveScene(), GameScenes::CampaignLevel);
    EXPECT_EQ(player->CurrentCampaignLevel, 0);
    EXPECT_EQ(gd->GameMode(), Mode::Campaign);
}

TEST_F(MenuFlow, TheRandomLevelButtonLeavesEveryRestartRandom) {
    menu->OnMainMenuButtonClick(static_cast<int>(Mode::TwoPlayers));
    Settle();
    EXPECT_TRUE(gd->twoPlayers);
    // Picking a definite AI level is what makes the random AI flag false below, while the level
    // itself is left to chance.
    menu->selectAILevelPanel->SelectedLevel(6);
    ASSERT_TRUE(Tap("PlayButton"));
    Settle();
    ASSERT_TRUE(On(menu->selectLevelPanel.get()));
    EXPECT_FALSE(gd->RandomAILevel);
    ASSERT_TRUE(Tap("RandomLevelButton"));
    Frame();
    EXPECT_EQ(ActiveScene(), GameScenes::SimpleLevel);
    // The flag stays set next to the level that was drawn, so the match has a valid index now and
    // a restart still knows to draw again.
    EXPECT_TRUE(gd->RandomSimpleLevel);
    EXPECT_GE(player->CurrentSimpleLevel, 0);
    EXPECT_LT(player->CurrentSimpleLevel, gd->LevelsData.Count());
}

TEST_F(MenuFlow, AChosenSimpleLevelAndTheChoicesReachTheMatchSettings) {
    menu->OnMainMenuButtonClick(static_cast<int>(Mode::OnePlayer));
    Settle();
    // The two sides get different values, skins 2 and 4 and weapons 2 and 1, so that settings
    // swapped between the players would be noticed.
    menu->player1SkinPanel->SelectedSkin(2);
    menu->player2SkinPanel->SelectedSkin(4);
    menu->player1WeaponPanel->SelectedWeapon(2);
    menu->player2WeaponPanel->SelectedWeapon(1);
    menu->selectAILevelPanel->SelectedLevel(6);
    ASSERT_TRUE(Tap("PlayButton"));
    Settle();
    auto* selector = Find<MyGame::UI::SimpleLevelSelector>("Content", menu->selectLevelPanel->gameObject());
    ASSERT_NE(selector, nullptr);
    ASSERT_EQ(selector->buttons.size(), static_cast<size_t>(gd->LevelsData.Count()));
    // The second button, index 1, so the level number checked below cannot be mistaken for a zero
    // left from the start.
    ASSERT_TRUE(Tap(selector->buttons[1]->gameObject()));
    Frame();
    EXPECT_EQ(ActiveScene(), GameScenes::SimpleLevel);
    EXPECT_FALSE(gd->RandomSimpleLevel);
    EXPECT_EQ(player->CurrentSimpleLevel, 1);
    EXPECT_EQ(gd->Player1SelectedSkin, 2);
    EXPECT_EQ(gd->Player2SelectedSkin, 4);
    EXPECT_EQ(gd->Player1SelectedWeapon, 2);
    EXPECT_EQ(gd->Player2SelectedWeapon, 1);
    // The selector's index 6 is stored as level 7, because the match settings count AI levels from
    // 1.
    EXPECT_EQ(gd->AILevel, 7);
    EXPECT_FALSE(gd->RandomAILevel);
}

TEST_F(MenuFlow, TheCampaignPlayersPanelForgetsTheLastSecondPlayer) {
    // Stands for what an earlier match for two left behind; opening the campaign panel must clear
    // it.
    gd->twoPlayers = true;
    menu->OnMainMenuButtonClick(static_cast<int>(Mode::Campaign));
    Settle();
    auto* panel = menu->selectPlayersPanel.get();
    EXPECT_FALSE(gd->twoPlayers);
    EXPECT_FALSE(Shown(panel->player2CustomizePanel->gameObject()));
    EXPECT_TRUE(Shown(panel->player2AddButton->gameObject()));
    EXPECT_FALSE(Shown(panel->vsText->gameObject()));
    EXPECT_EQ(panel->caption->text, "Campaign");
    // Adding and removing change the flag and the panel together: the second side must be visible
    // exactly while the flag is set.
    ASSERT_TRUE(Tap("AddPlayerButton"));
    EXPECT_TRUE(gd->twoPlayers);
    EXPECT_TRUE(Shown(panel->player2CustomizePanel->gameObject()));
    EXPECT_TRUE(Shown(panel->player2RemoveButton->gameObject()));
    ASSERT_TRUE(Tap("RemovePlayerButton"));
    EXPECT_FALSE(gd->twoPlayers);
    EXPECT_FALSE(Shown(panel->player2CustomizePanel->gameObject()));
}

TEST_F(MenuFlow, SurvivalStartsAtOnceWithConcreteWeapons) {
    menu->OnMainMenuButtonClick(static_cast<int>(Mode::Survival));
    Settle();
    ASSERT_TRUE(Tap("AddPlayerButton"));
    menu->player2SkinPanel->SelectedSkin(3);
    // Survival passes neither a level window nor a search, so the press and one more frame are
    // enough to be in the match.
    ASSERT_TRUE(Tap("PlayButton"));
    Frame();
    EXPECT_EQ(ActiveScene(), GameScenes::SimpleLevel);
    EXPECT_TRUE(gd->twoPlayers);
    EXPECT_TRUE(gd->RandomAILevel);
    EXPECT_EQ(gd->Player2SelectedSkin, 3);
    // A weapon of 0 would be the random entry, so both sides must have been given a real one by
    // now.
    EXPECT_GE(gd->Player1SelectedWeapon, 1);
    EXPECT_GE(gd->Player2SelectedWeapon, 1);
}

TEST_F(MenuFlow, TheSelectorsShowTheLastMatchSettingsAgain) {
    // Written straight into the match settings, as if a match had been played with them; the
    // panels have to pick them up when the menu scene loads again.
    gd->Player1SelectedSkin = 3;
    gd->Player2SelectedWeapon = 2;
    app->engine().LoadSceneNow(engine::SceneManager::BuildIndexOf(GameScenes::MainMenu));
    // The reload replaced the menu, so the fixture's pointer must be fetched anew before it is
    // used.
    menu = ServiceLocator::GetService<MyGame::MainMenu>(false);
    Frame();
    EXPECT_EQ(menu->player1SkinPanel->SelectedSkin(), 3);
    EXPECT_EQ(menu->player2WeaponPanel->SelectedWeapon(), 2);
    // An image counts as shown just when its parents are active too, so the players window has to
    // be open before the images are checked.
    menu->OnMainMenuButtonClick(static_cast<int>(Mode::OnePlayer));
    Settle();
    EXPECT_EQ(menu->player1SkinPanel->skinNameText->text, "Pirate");
    ASSERT_EQ(menu->player1SkinPanel->skinsImages.size(), static_cast<size_t>(gd->SkinsData.Count()));
    // One image per skin, and of them all just the one at the selected index, 3, may be visible.
    for (size_t i = 0; i < menu->player1SkinPanel->skinsImages.size(); ++i)
        EXPECT_EQ(Shown(menu->player1SkinPanel->skinsImages[i].get()), i == 3) << i;
}

}  // namespace
