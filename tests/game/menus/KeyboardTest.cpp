// The menus driven by keys alone: the focus shows once a key is used, moves with the arrows,
// presses with Enter and goes back a window with Escape; every mode's match is reachable, and
// Escape pauses it where the mode has a pause.
#include "MenuFixture.h"
#include "engine/ui/Key.h"
#include "game/core/LevelManager.h"
#include "game/menus/MenuFocus.h"

using namespace menu_test;
using engine::Key;
using MyGame::GameScenes;

namespace {

// Adds key presses and a view of the focus to the menu fixture. Controls are identified by the
// names of their game objects, so renaming one in the menu scene breaks these tests.
class Keyboard : public MenuTest {
  protected:
    // One frame with the key down and one with it up, so that pressing the same key again counts
    // as a new press and not as one long hold.
    void Press(Key k) {
        input->PushKey(k, true);
        Frame();
        input->PushKey(k, false);
        Frame();
    }
    // Looked up on every call, because reloading the menu scene replaces the canvas and its focus
    // component.
    MyGame::UI::MenuFocus* Focus() { return Find<MyGame::UI::MenuFocus>("MenuCanvas"); }
    // Gives an empty string both when there is no focus component and when nothing is in focus, so
    // a comparison fails with a readable message instead of a crash.
    std::string Focused() {
        auto* f = Focus();
        return f && f->focused() ? f->focused()->name() : std::string();
    }
    // The menu pointer belongs to the previous scene's object, so it has to be fetched again after
    // the load. The frame lets the new menu start before keys are sent.
    void BackToMenu() {
        app->engine().LoadSceneNow(engine::SceneManager::BuildIndexOf(GameScenes::MainMenu));
        menu = ServiceLocator::GetService<MyGame::MainMenu>(false);
        Frame();
    }
};

TEST_F(Keyboard, TheFocusShowsMovesAndGoesBack) {
    ASSERT_NE(Focus(), nullptr);
    EXPECT_FALSE(Focus()->visible()) << "hidden until a key is used";
    EXPECT_FALSE(Shown(Find("FocusFrame")));
    // The first key both shows the focus and moves it: it starts on CampaignButton and is already
    // one down after this press.
    Press(Key::Down);
    EXPECT_TRUE(Focus()->visible());
    EXPECT_TRUE(Shown(Find("FocusFrame")));
    EXPECT_EQ(Focused(), "OnePlayerButton") << "from the first mode one down";
    Press(Key::Up);
    EXPECT_EQ(Focused(), "CampaignButton");
    Press(Key::Up);
    EXPECT_EQ(Focused(), "CampaignButton") << "nothing above the first";
    Press(Key::Right);
    EXPECT_EQ(Focused(), "TrainingButton") << "the nearest to the right: the training room";
    Press(Key::Right);
    EXPECT_EQ(Focused(), "SettingsButton");

    // Settle lets the change of window finish before the panels and the new focus are read.
    Press(Key::Return);
    Settle();
    EXPECT_TRUE(On(menu->settingsPanel.get()));
    EXPECT_EQ(Focused(), "MusicToggle") << "a new window starts on its first control";
    // Remembered rather than assumed, so the check holds whichever way the setting starts.
    const bool music = player->Music;
    Press(Key::Return);
    EXPECT_EQ(player->Music, !music) << "Enter switches a switch";
    Press(Key::Escape);
    Settle();
    EXPECT_TRUE(On(menu->mainPanel.get()));
    EXPECT_FALSE(On(menu->settingsPanel.get()));

    // The frame sits around the control in focus.
    Frames(2);
    // The frame is a separate object that is placed around the focused control, so it shares the
    // control's centre and is wider than it. Two frames are run first to let it arrive.
    auto* frame = Find<engine::RectTransform>("FocusFrame");
    auto* button = Find<engine::RectTransform>(Focused());
    ASSERT_NE(button, nullptr);
    EXPECT_NEAR(frame->canvasRect().center().x, button->canvasRect().center().x, 1);
    EXPECT_NEAR(frame->canvasRect().center().y, button->canvasRect().center().y, 1);
    EXPECT_GT(frame->canvasRect().width, button->canvasRect().width);
}

// Walks two windows deep, from the modes to the players to the levels, and back out again. A third
// Escape on the main window must have no effect.
TEST_F(Keyboard, EscapeGoesBackOneWindowAtATime) {
    Press(Key::Return);  // Campaign
    Settle();
    ASSERT_TRUE(On(menu->selectPlayersPanel->window()));
    EXPECT_EQ(Focused(), "PlayButton");
    Press(Key::Return);
    Settle();
    ASSERT_TRUE(On(menu->campaignPanel.get()));
    Press(Key::Escape);
    Settle();
    EXPECT_TRUE(On(menu->selectPlayersPanel->window())) << "from the levels back to the players";
    Press(Key::Escape);
    Settle();
    EXPECT_TRUE(On(menu->mainPanel.get()));
    Press(Key::Escape);
    Settle();
    EXPECT_TRUE(On(menu->mainPanel.get())) << "the main window stays";
}

// Two independent walks in one test: past a locked level, then into the online search and out of
// it.
TEST_F(Keyboard, ALockedLevelIsPassedOverAndTheSearchCancelsWithEscape) {
    Press(Key::Return);
    Settle();
    Press(Key::Return);
    Settle();
    EXPECT_EQ(Focused(), "LevelButton") << "the first, open level";
    Press(Key::Right);
    // Moving right must still land on some button; together with the next check this rules out
    // both a lost focus and a focus that stays put.
    EXPECT_NE(Find<engine::UIButton>(Focused()), nullptr);
    EXPECT_NE(Focus()->focused()->name(), "LevelButton") << "the locked second level takes no focus";
    // The first Escape leaves the levels for the players, the second leaves the players for the
    // main window.
    Press(Key::Escape);
    Press(Key::Escape);
    Settle();
    // From CampaignButton down past OnePlayerButton and TwoPlayersButton to OnlineButton.
    for (int i = 0; i < 3; ++i) Press(Key::Down);
    EXPECT_EQ(Focused(), "OnlineButton");
    Press(Key::Return);
    Settle();
    Press(Key::Return);  // play: the search
    EXPECT_TRUE(Shown(menu->selectPlayersPanel->searchForOpponentPanel->gameObject()));
    EXPECT_EQ(Focused(), "CancelSearchButton");
    Press(Key::Escape);
    EXPECT_FALSE(Shown(menu->selectPlayersPanel->searchForOpponentPanel->gameObject()));
    // Longer than the 5.5 s after which an online search has led to a match in the test of every
    // mode, so a search that was only hidden would have changed the scene by now.
    Seconds(6);
    EXPECT_EQ(ActiveScene(), GameScenes::MainMenu);
}

// Buttons and stick must drive the same focus as the keys, with A acting as Enter and B as Escape.
TEST_F(Keyboard, AGamepadDrivesTheSameFocus) {
    input->PushGamepadAdded(7);
    Frame();
    // The same two frames as Press, for a pad button. The pad number 7 must match the one
    // announced above.
    auto pad = [this](engine::GamepadButton b) {
        input->PushGamepadButton(7, b, true);
        Frame();
        input->PushGamepadButton(7, b, false);
        Frame();
    };
    pad(engine::GamepadButton::DpadDown);
    EXPECT_EQ(Focused(), "OnePlayerButton");
    // A flick of the stick moves once, however long it is held.
    input->PushGamepadAxis(7, engine::GamepadAxis::LeftY, 1.0f);  // down (SDL's y grows downwards)
    Frames(10);
    // Letting the stick return to the centre ends the flick. Ten frames of holding it moved the
    // focus one step, from OnePlayerButton to TwoPlayersButton.
    input->PushGamepadAxis(7, engine::GamepadAxis::LeftY, 0.0f);
    Frame();
    EXPECT_EQ(Focused(), "TwoPlayersButton");
    pad(engine::GamepadButton::A);
    Settle();
    EXPECT_TRUE(On(menu->selectPlayersPanel->window()));
    // The chosen button must also have set the mode, not just opened the window.
    EXPECT_EQ(gd->GameMode(), Mode::TwoPlayers);
    pad(engine::GamepadButton::B);
    Settle();
    EXPECT_TRUE(On(menu->mainPanel.get()));
}

// Plays out the whole route for each mode from a newly loaded menu, so no case depends on the one
// before it.
TEST_F(Keyboard, KeysAloneReachTheMatchOfEveryMode) {
    struct Case {
        Mode mode;
        int downs;   // from the first mode button
        int enters;  // after the mode button: play, then a level where there is a level window
        float wait;
        const char* scene;
    };
    // The Online row reads: three downs to its button, Enter on it, one more Enter to play, then
    // 5.5 s for the search to find an opponent. Campaign needs no down, and two Enters after the
    // mode button, for play and for the level.
    const Case cases[] = {{Mode::Campaign, 0, 2, 0, GameScenes::CampaignLevel},
                          {Mode::OnePlayer, 1, 2, 0, GameScenes::SimpleLevel},
                          {Mode::TwoPlayers, 2, 2, 0, GameScenes::SimpleLevel},
                          {Mode::Online, 3, 1, 5.5f, GameScenes::SimpleLevel},
                          {Mode::Survival, 4, 1, 0, GameScenes::SimpleLevel}};
    for (const Case& c : cases) {
        // Leaves the match of the previous case and puts the focus back on the first mode, from
        // which downs is counted.
        BackToMenu();
        for (int i = 0; i < c.downs; ++i) Press(Key::Down);
        Press(Key::Return);
        Settle();
        for (int i = 0; i < c.enters; ++i) {
            Press(Key::Return);
            Settle();
        }
        // Zero for the modes that start their match without a search.
        Seconds(c.wait);
        Frame();
        EXPECT_EQ(ActiveScene(), c.scene) << static_cast<int>(c.mode);
        EXPECT_EQ(gd->GameMode(), c.mode);
        // Escape pauses the match as the pause button does; Online has neither.
        Press(Key::Escape);
        auto* level = ServiceLocator::GetService<MyGame::Managers::LevelManager>(false);
        // A null here would mean that the match scene never set up its level manager, and the
        // pause check below would have nothing to ask.
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->Paused(), c.mode != Mode::Online) << static_cast<int>(c.mode);
    }
}

}  // namespace
