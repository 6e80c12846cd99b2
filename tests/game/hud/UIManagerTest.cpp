/*
 * Plays the match interface the way a player does: a test enters a match in some mode, taps named
 * buttons or pushes keys, lets frames pass, and then reads the level's pause state, the time scale
 * and which windows are on. Those three have to agree, because the level lifecycle raises the
 * pause and the UI manager answers by showing its panel. The time scale is shared by the whole
 * process and windows animate in unscaled time, so a test settles the transitions before it asks
 * whether an object is active.
 */
#include "HudFixture.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIText.h"
#include "game/common/PanelFocus.h"
#include "game/hud/Counter.h"
#include "game/hud/KillsCounterPanel.h"
#include "game/hud/LevelNumberPanel.h"

using namespace hud_test;
using MyGame::GameScenes;

namespace {

using Interface = HudTest;

TEST_F(Interface, PauseButtonAndResumeGoThroughTheLevelLifecycle) {
    // Starting from zero keeps the rate prompt away, which comes at five fights, and lets the
    // restart below be seen as exactly one more fight.
    player->FightsPlayed = 0;
    Enter(Mode::OnePlayer);
    Frame();
    ASSERT_FALSE(ui->PausePanel->IsOn());

    ASSERT_TRUE(Tap("PauseButton"));
    EXPECT_TRUE(level->Paused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(ui->PausePanel->IsOn());
    Settle();  // the menu opens in unscaled time
    EXPECT_TRUE(ui->PausePanel->gameObject()->activeInHierarchy());

    ASSERT_TRUE(Tap("ResumeButton"));
    EXPECT_FALSE(level->Paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(ui->PausePanel->IsOn());
    Settle();
    EXPECT_FALSE(ui->PausePanel->gameObject()->activeSelf());

    // Restart from the pause menu counts the fight and reloads the match.
    ASSERT_TRUE(Tap("PauseButton"));
    Settle();
    // The Ref turns false once its object is destroyed, so it can tell a reloaded scene from one
    // that merely closed its menu.
    engine::Ref<MyGame::Managers::UIManager> before(ui);
    ASSERT_TRUE(Tap("PauseRestartButton"));
    Frames(2);
    EXPECT_EQ(player->FightsPlayed, 1);
    EXPECT_FALSE(before) << "the match scene was loaded again";
}

// Keys alone work the pause menu and the result panel: the first Enter only shows the focus,
// the arrows move it, Enter presses; Space stays the fighter's and presses nothing here.
TEST_F(Interface, KeysWorkThePauseMenuAndTheResultPanel) {
    player->FightsPlayed = 0;
    Enter(Mode::Campaign, MyGame::GameScenes::CampaignLevel);
    Frame();
    // Press and release each get a frame of their own, so that the same key sent twice in a row
    // counts as two presses and not as one long hold.
    auto key = [this](engine::Key k) {
        input->PushKey(k, true);
        Frame();
        input->PushKey(k, false);
        Frame();
    };
    auto* focus = Named<MyGame::UI::PanelFocus>("MatchCanvas");
    ASSERT_NE(focus, nullptr);
    auto focused = [focus] {
        return focus->visible() && focus->focused() ? focus->focused()->name() : std::string("<none>");
    };
    key(engine::Key::Return);
    EXPECT_EQ(focused(), "<none>") << "no panel in front: the keys belong to the fight";

    level->Pause();
    Settle();
    key(engine::Key::Return);
    EXPECT_TRUE(level->Paused()) << "the first key only shows the focus";
    EXPECT_EQ(focused(), "ResumeButton");
    EXPECT_TRUE(Named("FocusHalo")->activeInHierarchy());
    key(engine::Key::Down);
    EXPECT_EQ(focused(), "PauseRestartButton");
    // Up brings the focus back to Resume. Space is then tried on that very button, so the level
    // staying paused shows that the key is ignored and not that it hit a harmless button.
    key(engine::Key::Up);
    key(engine::Key::Space);
    EXPECT_TRUE(level->Paused()) << "Space is the super hit's";
    key(engine::Key::Return);
    EXPECT_FALSE(level->Paused()) << "Enter on Resume";
    Settle();
    EXPECT_FALSE(Named("FocusHalo")->activeInHierarchy());

    level->CompleteLevel(3);
    ui->ResultPanel->Show("GOOD JOB!");
    Settle();
    EXPECT_EQ(focused(), "MenuButton") << "the focus still shown moves on to the result's first button";
    // Two steps right go from MenuButton to NextLevelButton, and the two steps left further down
    // undo them, so that the last Enter presses MenuButton and loads the main menu.
    key(engine::Key::Right);
    key(engine::Key::Right);
    EXPECT_EQ(focused(), "NextLevelButton");
    // The halo sits around the button, behind it.
    Frames(2);
    const engine::Rect halo = Named<engine::RectTransform>("FocusHalo")->screenRect();
    const engine::Rect button = Named<engine::RectTransform>("NextLevelButton")->screenRect();
    EXPECT_NEAR(halo.center().x, button.center().x, 1);
    EXPECT_NEAR(halo.center().y, button.center().y, 1);
    EXPECT_GT(halo.width, button.width);
    key(engine::Key::Left);
    key(engine::Key::Left);
    key(engine::Key::Return);
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), MyGame::GameScenes::MainMenu);
}

TEST_F(Interface, RatePromptOnlyAfterTheFifthFightAndNeverOnline) {
    // The prompt belongs to the fifth fight exactly: 4 and 6 are refused in the same mode where 5
    // is offered, and 5 is refused online, where the pause button is missing too.
    struct Case {
        int fights;
        Mode mode;
        bool offered;
    } cases[] = {{4, Mode::OnePlayer, false}, {5, Mode::OnePlayer, true}, {6, Mode::OnePlayer, false},
                 {5, Mode::Campaign, true},   {5, Mode::Online, false},   {4, Mode::Online, false}};
    for (const Case& c : cases) {
        player->FightsPlayed = c.fights;
        Enter(c.mode);
        Frame();
        const auto* rate = ui->RateGamePanel->window();
        EXPECT_EQ(rate->IsOn(), c.offered) << c.fights << " fights, mode " << static_cast<int>(c.mode);
        Settle();
        EXPECT_EQ(engine::Time::timeScale(), c.offered ? 0.0f : 1.0f) << c.fights;
        EXPECT_EQ(ui->PauseButton->gameObject()->activeSelf(), c.mode != Mode::Online);
        // An open prompt leaves the time scale at zero, and that would carry over into the next
        // case's match.
        engine::Time::setTimeScale(1);
    }
}

TEST_F(Interface, TheCountDownWaitsBehindTheRatePrompt) {
    player->FightsPlayed = 5;
    Enter(Mode::OnePlayer);
    auto* counter = Named<MyGame::UI::Counter>("Counter");
    // A running count would have moved on by now: once the prompt is closed, 65 frames are enough
    // to go from 3 to 2.
    Frames(150);
    EXPECT_EQ(counter->textField->text, "3");
    ASSERT_TRUE(Tap("StarButton"));  // one star: nothing to open
    ASSERT_TRUE(Tap("RateButton"));
    Settle();  // the prompt's closing transition runs in unscaled time
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(ui->RateGamePanel->window()->IsOn());
    EXPECT_EQ(counter->textField->text, "3");
    Frames(65);
    EXPECT_EQ(counter->textField->text, "2");
}

TEST_F(Interface, AWithdrawnManagerNoLongerFollowsThePause) {
    Enter(Mode::OnePlayer);
    Frame();
    ui->setEnabled(false);
    level->Pause();
    EXPECT_FALSE(ui->PausePanel->IsOn());
    // The level is resumed while the manager is still off, so that the next Pause is a fresh
    // change for the manager to hear once it is enabled again.
    level->Unpause();
    ui->setEnabled(true);
    level->Pause();
    EXPECT_TRUE(ui->PausePanel->IsOn());
    // The manager gone first: the lifecycle raises its events into nothing.
    engine::DestroyImmediate(ui);
    level->Unpause();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(Interface, KillsCounterShowsNonNegativeCounts) {
    Enter(Mode::Survival);
    auto* kills = ui->KillsCounterPanel.get();
    EXPECT_EQ(kills->CounterText->text, "KILLS: 0");
    // Negative counts show as zero, and the largest 32-bit int is printed in full without
    // wrapping.
    struct Case {
        int value;
        const char* text;
    } cases[] = {{-4, "KILLS: 0"}, {0, "KILLS: 0"}, {7, "KILLS: 7"}, {2147483647, "KILLS: 2147483647"}};
    for (const Case& c : cases) {
        kills->SetCounterValue(c.value);
        EXPECT_EQ(kills->CounterText->text, c.text);
    }
    // A count written while the window is still off survives its first showing.
    kills->SetCounterValue(3);
    kills->Show();
    Settle();
    EXPECT_TRUE(kills->gameObject()->activeInHierarchy());
    EXPECT_EQ(kills->CounterText->text, "KILLS: 3");
}

TEST_F(Interface, LevelNumberIsOneBasedForTheModesLevel) {
    // Stored levels count from zero, so 0 reads "LEVEL 1" and 4 reads "LEVEL 5". The two modes get
    // different numbers so that a panel reading the wrong mode's level would show it.
    player->CurrentCampaignLevel = 0;
    player->CurrentSimpleLevel = 4;
    Enter(Mode::Campaign, GameScenes::CampaignLevel);
    Frame();
    auto* text = Named<MyGame::UI::Panels::LevelNumberPanel>("LevelNumberPanel")->LevelNumberText.get();
    EXPECT_EQ(text->text, "LEVEL 1");
    Enter(Mode::OnePlayer);
    Frame();
    // Entering again loads a new match, so the panel is looked up afresh and the earlier text
    // pointer is dropped.
    text = Named<MyGame::UI::Panels::LevelNumberPanel>("LevelNumberPanel")->LevelNumberText.get();
    EXPECT_EQ(text->text, "LEVEL 5");
}

TEST_F(Interface, BothMatchScenesGetTheInterfaceWithItsWindowsOff) {
    for (const char* scene : {GameScenes::CampaignLevel, GameScenes::SimpleLevel}) {
        Enter(Mode::OnePlayer, scene);
        // An ASSERT, because the lines below index both sticks.
        ASSERT_EQ(ui->joys.size(), 2u) << scene;
        EXPECT_EQ(ui->joys[0]->keys, engine::JoystickKeys::Player1);
        EXPECT_EQ(ui->joys[1]->keys, engine::JoystickKeys::Player2);
        // The first player's stick must lie left of x = 640 and the second player's right of it.
        EXPECT_LT(ui->joys[0]->GetComponent<engine::RectTransform>()->screenRect().center().x, 640.0f);
        EXPECT_GT(ui->joys[1]->GetComponent<engine::RectTransform>()->screenRect().center().x, 640.0f);
        for (engine::UIWindow* w : {ui->PausePanel.get(), ui->LevelProgressPanel.get(),
                                    ui->BoostersPanel.get(), ui->ConfirmBoosterPanel.get()})
            EXPECT_FALSE(w->IsOn()) << w->gameObject()->name();
        EXPECT_TRUE(Named<engine::UIWindow>("CounterPanel")->IsOn());
        EXPECT_TRUE(Named<engine::UIWindow>("LevelNumberPanel")->IsOn());
    }
}

}  // namespace
