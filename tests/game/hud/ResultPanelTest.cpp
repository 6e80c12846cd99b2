/*
 * Covers the result window from the match's end to the next scene. Each test enters a match,
 * reports the outcome to the level manager and then shows the text, because stars and the
 * next-level button depend on what was reported before Show(). Buttons are pressed through real
 * input, and their effect is read from the player's data and the active scene.
 */
#include "HudFixture.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIText.h"
#include "game/hud/GameResultPanel.h"
#include "game/hud/ResultStars.h"

using namespace hud_test;
using MyGame::GameScenes;

namespace {

class ResultPanel : public HudTest {
  protected:
    // Both helpers look the objects up anew on each call, as every Enter() builds another scene
    // and replaces `ui`.
    engine::GameObject* NextButton() { return ui->ResultPanel->NextLevelButton->gameObject(); }
    int LitStars() { return Named<MyGame::UI::Elements::ResultStars>("MatchCanvas")->shownStars(); }
};

TEST_F(ResultPanel, ShowsTheTextAndTakesEveryJoystickAway) {
    Enter(Mode::OnePlayer);
    Frame();
    ASSERT_EQ(ui->joys.size(), 2u);
    // Show() must cope with a joystick that is already off and leave it off, while switching off
    // the other one.
    ui->joys[1]->gameObject()->SetActive(false);  // a one-person match hides the unused one
    ASSERT_FALSE(ui->ResultPanel->gameObject()->activeSelf());

    ui->ResultPanel->Show("You Win");
    EXPECT_EQ(ui->ResultPanel->ResultText->text, "You Win");
    EXPECT_FALSE(ui->joys[0]->gameObject()->activeSelf());
    EXPECT_FALSE(ui->joys[1]->gameObject()->activeSelf());
    Settle();
    EXPECT_TRUE(ui->ResultPanel->gameObject()->activeInHierarchy());

    ui->ResultPanel->Hide();
    // Hiding runs through the window's transition, so the object is inactive only once that has
    // finished.
    Settle();
    EXPECT_FALSE(ui->ResultPanel->gameObject()->activeSelf());
}

TEST_F(ResultPanel, NextLevelOnlyAfterAReachedCampaignFinish) {
    struct Case {
        Mode mode;
        bool lost;
        bool next;
    } cases[] = {{Mode::Campaign, false, true},   {Mode::Campaign, true, false},
                 {Mode::OnePlayer, false, false}, {Mode::TwoPlayers, false, false},
                 {Mode::Online, false, false},    {Mode::Survival, true, false}};
    for (const Case& c : cases) {
        Enter(c.mode, c.mode == Mode::Campaign ? GameScenes::CampaignLevel : GameScenes::SimpleLevel);
        Frame();
        // The match logic's order: a loss fails, completes with 0 and then shows the text; a
        // reached finish completes with 3 first.
        if (c.lost) level->FailLevel();
        level->CompleteLevel(c.lost ? 0 : 3);
        ui->ResultPanel->Show(c.lost ? "You Lose" : "GOOD JOB!");
        EXPECT_EQ(NextButton()->activeSelf(), c.next) << static_cast<int>(c.mode) << " lost " << c.lost;
        // The count of stars follows the reported result even for two players, where it is 3
        // although the row itself is hidden.
        EXPECT_EQ(LitStars(), c.lost ? 0 : 3);
        EXPECT_EQ(Named("Stars")->activeSelf(), c.mode != Mode::TwoPlayers) << "two players get no stars";
    }
}

TEST_F(ResultPanel, ButtonsMoveThroughTheLevelLifecycle) {
    // Three levels with the current index at 1 leave room for one step forward, to 2, when the
    // next-level button is pressed.
    gd->CampaignLevelsData.Levels.resize(3);
    player->CurrentCampaignLevel = 1;
    player->FightsPlayed = 10;  // past the rate prompt
    Enter(Mode::Campaign, GameScenes::CampaignLevel);
    Frame();
    level->CompleteLevel(3);
    ui->ResultPanel->Show("GOOD JOB!");
    Settle();

    // Restart destroys this manager, so the test holds a reference that empties itself. The plain
    // `ui` pointer is stale from then until the next Enter().
    engine::Ref<MyGame::Managers::UIManager> before(ui);
    ASSERT_TRUE(Tap("RestartButton"));
    Frames(2);
    // Each of the three ways out of the result counts one fight: restart takes it from 10 to 11,
    // next level to 12 and menu to 13. Only next level moves the campaign index.
    EXPECT_EQ(player->FightsPlayed, 11);
    EXPECT_EQ(player->CurrentCampaignLevel, 1);
    EXPECT_FALSE(before) << "restart reloads the scene";
    EXPECT_NE(ServiceLocator::GetService<MyGame::Managers::UIManager>(false), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), GameScenes::CampaignLevel);

    Enter(Mode::Campaign, GameScenes::CampaignLevel);
    Frame();
    level->CompleteLevel(3);
    ui->ResultPanel->Show("GOOD JOB!");
    Settle();
    ASSERT_TRUE(Tap("NextLevelButton"));
    Frames(2);
    EXPECT_EQ(player->CurrentCampaignLevel, 2);
    EXPECT_EQ(player->FightsPlayed, 12);

    Enter(Mode::Campaign, GameScenes::CampaignLevel);
    Frame();
    level->FailLevel();
    level->CompleteLevel(0);
    ui->ResultPanel->Show("You Lose");
    Settle();
    // Tap() returns false for an inactive control without sending any input, so the result window
    // is still up for the menu press that follows.
    EXPECT_FALSE(Tap("NextLevelButton")) << "hidden after a loss";
    ASSERT_TRUE(Tap("MenuButton"));
    Frames(3);
    EXPECT_EQ(player->FightsPlayed, 13);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), GameScenes::MainMenu);
}

TEST_F(ResultPanel, APressOnTheResultNeverReachesTheJoystickUnderIt) {
    Enter(Mode::OnePlayer);
    Frame();
    // The joystick is surely on before Show() takes it away; its rectangle can still be read
    // afterwards to find the spot.
    ui->joys[0]->gameObject()->SetActive(true);
    ui->ResultPanel->Show("You Lose");
    Settle();
    // Where the left joystick was, the result panel's backdrop takes the press.
    const engine::Vector2 at = ui->joys[0]->GetComponent<engine::RectTransform>()->screenRect().center();
    EXPECT_TRUE(engine::EventSystem::IsPointerOverUI(at));
    // Being over the interface with no handler means that the press is swallowed: something covers
    // the point, yet nothing there reacts.
    EXPECT_EQ(engine::EventSystem::FindHandlerAt(at), nullptr);
}

}  // namespace
