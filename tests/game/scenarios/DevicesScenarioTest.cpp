// Two people at one screen, through the SDL events their devices send: keyboard halves, gamepads
// (SDL's virtual joysticks, opened as game controllers by the input system), and fingers. Each
// pairing steers the two fighters apart; the join prompt hands the devices out; a gamepad pulled
// out during a match stops it until someone takes over.
#include <SDL.h>

#include <array>
#include <vector>

#include "MatchFixture.h"
#include "engine/ui/InputDevices.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIWindow.h"
#include "game/fighter/Stickman.h"
#include "game/hud/DevicePrompt.h"
#include "game/match/MatchDevices.h"

using namespace match_test;

namespace {

using engine::InputSystem;

// One virtual gamepad, as SDL sees a plugged-in controller.
struct VirtualPad {
    // SDL's device index can shift when another device is detached, so it serves only to look up
    // id right after attaching; id stays the same for as long as the pad is plugged in.
    int deviceIndex = -1;
    SDL_JoystickID id = -1;
};

// Runs a match fed by devices. Pads go the long way: a virtual pad's state becomes SDL events,
// Pump hands those to the input system, and the next frame acts on them. Key and Finger skip SDL's
// queue and call HandleSdlEvent themselves. Either way the fighters react only once the test calls
// Step.
class Devices : public MatchTest {
  protected:
    void SetUp() override {
        // The switch is static and not tied to one game, so its value is kept here for TearDown to
        // put back.
        ratePromptWas = MyGame::Managers::UIManager::RatePromptAllowed();
        // Without this hint SDL drops joystick events while the program has no focused window, as
        // in a test run.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        MatchTest::SetUp();
        UseLevel({{"P1", "Player", -6}, {"E1", "Enemy", 6}});
        gd->twoPlayers = true;
    }
    void TearDown() override {
        MyGame::UI::Panels::DevicePrompt::AskToJoin(false);
        MyGame::Managers::UIManager::AllowRatePrompt(ratePromptWas);
        MatchTest::TearDown();
        // From the end, as detaching a device moves the ones after it down by one index.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        // Empties the queue so that no event of these pads reaches the next test.
        Pump();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    static InputSystem* Input() { return InputSystem::Current(); }
    // Everything SDL has queued goes to the game's input system, as the window's loop does.
    static void Pump() {
        // Reads the virtual pads now, so changes since the last call are queued before the loop
        // drains them.
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (InputSystem* in = Input()) in->HandleSdlEvent(e);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Events first, then the frame, so that each frame sees the input sent just before it.
            Pump();
            Frames(1);
        }
    }

    VirtualPad Plug() {
        SDL_VirtualJoystickDesc d;
        SDL_zero(d);
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With every controller axis and button present, the SDL enum values double as the raw
        // indices that Tilt and Press set.
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "test pad";
        VirtualPad pad;
        pad.deviceIndex = SDL_JoystickAttachVirtualEx(&d);
        EXPECT_GE(pad.deviceIndex, 0) << SDL_GetError();
        pad.id = SDL_JoystickGetDeviceInstanceID(pad.deviceIndex);
        Step();  // the input system opens it as a game controller
        return pad;
    }
    static void Unplug(const VirtualPad& pad) {
        // Looks for the id, since the index kept from plugging in may have shifted. The game
        // learns of the loss only at the next Step.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == pad.id) SDL_JoystickDetachVirtual(i);
    }
    // SDL finds a joystick by id only while it is open, so the null checks in Tilt and Press also
    // show that the input system opened the pad.
    static SDL_Joystick* Stick(const VirtualPad& pad) { return SDL_JoystickFromInstanceID(pad.id); }
    static void Tilt(const VirtualPad& pad, float x) {
        ASSERT_NE(Stick(pad), nullptr);
        // x runs from -1 to 1; scaling by 32767 keeps both ends inside Sint16. The pad holds the
        // tilt until it is set again.
        SDL_JoystickSetVirtualAxis(Stick(pad), SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
    }
    static void Press(const VirtualPad& pad, SDL_GameControllerButton b, bool down) {
        ASSERT_NE(Stick(pad), nullptr);
        SDL_JoystickSetVirtualButton(Stick(pad), b, down ? 1 : 0);
    }
    static void Key(SDL_Scancode code, bool down) {
        SDL_Event e;
        SDL_zero(e);
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        Input()->HandleSdlEvent(e);
    }
    // A finger at a screen point, as SDL reports it (normalised to the screen).
    static void Finger(Uint32 type, SDL_FingerID finger, engine::Vector2 at) {
        SDL_Event e;
        SDL_zero(e);
        e.type = type;
        e.tfinger.fingerId = finger;
        // Dividing by the screen size gives 0 to 1: a point at the middle of the width becomes x
        // 0.5.
        e.tfinger.x = at.x / engine::Screen::width();
        e.tfinger.y = at.y / engine::Screen::height();
        Input()->HandleSdlEvent(e);
    }
    // Read from the layout at each call, so the answer changes when the joysticks swap places.
    engine::Vector2 JoystickCentre(int i) const {
        return ui->joys[static_cast<size_t>(i)]->GetComponent<engine::RectTransform>()->screenRect().center();
    }
    std::array<float, 2> H() const { return {logic->Player1Stickman->hAxis, logic->Player2Stickman->hAxis}; }
    bool ratePromptWas = true;
};

// ---- every pairing steers the two fighters apart ------------------------------------------

enum class Dev { LeftKeys, RightKeys, Pad0, Pad1, TouchLeft, TouchRight };
struct Pairing {
    const char* label;
    Dev first, second;  // player 1's device, player 2's
};
void PrintTo(const Pairing& c, std::ostream* os) {
    *os << c.label;
}

class PairingTest : public Devices, public ::testing::WithParamInterface<Pairing> {
  protected:
    // The test fills these before it calls Drive, which reads them only for the two pad devices.
    std::array<VirtualPad, 2> pads;
    // Moves one device right (+1) or left (-1), or lets it go (0).
    void Drive(Dev d, int dir) {
        switch (d) {
            case Dev::LeftKeys:
                // Both keys are sent each time, so one call also undoes the last: +1 gives D down
                // and A up, -1 the reverse, 0 releases both.
                Key(SDL_SCANCODE_D, dir > 0);
                Key(SDL_SCANCODE_A, dir < 0);
                break;
            case Dev::RightKeys:
                Key(SDL_SCANCODE_RIGHT, dir > 0);
                Key(SDL_SCANCODE_LEFT, dir < 0);
                break;
            case Dev::Pad0:
            case Dev::Pad1:
                Tilt(pads[d == Dev::Pad0 ? 0 : 1], static_cast<float>(dir));
                break;
            case Dev::TouchLeft:
            case Dev::TouchRight: {
                const int j = d == Dev::TouchLeft ? 0 : 1;
                // 10 for the left joystick and 11 for the right, so the two touches stay apart.
                const SDL_FingerID finger = 10 + j;
                const engine::Vector2 c = JoystickCentre(j);
                if (dir == 0) {
                    Finger(SDL_FINGERUP, finger, c);
                } else {
                    // Down on the joystick, then dragged well to one side: past the other
                    // joystick's half for the left finger, so a finger keeps its joystick.
                    Finger(SDL_FINGERDOWN, finger, c);
                    // The touch gets a frame of its own, so the joystick is held before the drag
                    // starts.
                    Step();
                    Finger(SDL_FINGERMOTION, finger, c + engine::Vector2{dir * 150.0f, 0});
                }
                break;
            }
        }
    }
};

TEST_P(PairingTest, EachPlayersDeviceSteersOnlyTheirFighter) {
    const Pairing& c = GetParam();
    Enter(Mode::TwoPlayers);
    // Both pads are plugged in for every pairing, also where keys or fingers play, so an idle pad
    // must not disturb the other devices.
    pads[0] = Plug();
    pads[1] = Plug();
    ASSERT_TRUE(Input()->GamepadConnected(0) && Input()->GamepadConnected(1));
    Step(2);
    EXPECT_EQ(H(), (std::array<float, 2>{0, 0}));

    Drive(c.first, +1);
    Step(3);
    std::array<float, 2> h = H();
    EXPECT_GT(h[0], 0.5f) << "player 1's device moves player 1";
    EXPECT_EQ(h[1], 0) << "and not player 2";

    // The first device is still held while the second pulls the opposite way, so a mix-up of the
    // two would show in the signs.
    Drive(c.second, -1);
    Step(3);
    h = H();
    EXPECT_GT(h[0], 0.5f) << "player 1 keeps going";
    EXPECT_LT(h[1], -0.5f) << "player 2's device moves player 2 the other way";

    // Let go one after the other: releasing the first must leave the second's pull to the left
    // standing.
    Drive(c.first, 0);
    Step(3);
    h = H();
    EXPECT_EQ(h[0], 0) << "player 1 let go";
    EXPECT_LT(h[1], -0.5f) << "player 2 still held";
    Drive(c.second, 0);
    Step(3);
    EXPECT_EQ(H(), (std::array<float, 2>{0, 0}));
}

// The labels become part of the test names, so gtest needs them unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(TwoPlayers, PairingTest,
                         ::testing::Values(Pairing{"KeyboardHalves", Dev::LeftKeys, Dev::RightKeys},
                                           Pairing{"TwoGamepads", Dev::Pad0, Dev::Pad1},
                                           Pairing{"KeysAndGamepad", Dev::LeftKeys, Dev::Pad1},
                                           Pairing{"GamepadAndKeys", Dev::Pad0, Dev::RightKeys},
                                           Pairing{"TwoTouches", Dev::TouchLeft, Dev::TouchRight}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Devices, ASecondFingerOnAHeldJoystickTakesNothing) {
    Enter(Mode::TwoPlayers);
    const engine::Vector2 left = JoystickCentre(0);
    Finger(SDL_FINGERDOWN, 1, left);
    Step();
    Finger(SDL_FINGERMOTION, 1, left + engine::Vector2{150, 0});
    Step(2);
    // Another finger lands on the same joystick and pulls the other way.
    Finger(SDL_FINGERDOWN, 2, left);
    Step();
    Finger(SDL_FINGERMOTION, 2, left + engine::Vector2{-150, 0});
    Step(2);
    EXPECT_GT(H()[0], 0.5f) << "the first finger keeps the joystick it touched";
    // Finger 2 is still down and dragged left here, so a joystick that passed to it would read
    // below zero.
    Finger(SDL_FINGERUP, 1, left + engine::Vector2{150, 0});
    Step(2);
    EXPECT_EQ(H()[0], 0) << "lifting it lets go, whatever the second finger does";
    EXPECT_EQ(H()[1], 0);
}

// ---- the join prompt -------------------------------------------------------------------

TEST_F(Devices, TheJoinPromptHandsOutTheDevicesBeforeTheCountDown) {
    // Static, and set before Enter so that the match starts by asking; TearDown turns it off.
    MyGame::UI::Panels::DevicePrompt::AskToJoin(true);
    Enter(Mode::TwoPlayers);
    Step();
    auto* devices = engine::FindObjectOfType<MyGame::MatchDevices>();
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(devices->state(), MyGame::MatchDevices::State::Joining);
    EXPECT_TRUE(ui->DevicePrompt->shown());
    EXPECT_FALSE(ui->DevicePrompt->countDown->activeSelf()) << "the count-down waits";
    EXPECT_EQ(engine::Time::timeScale(), 0);

    // Player 1 takes a gamepad, player 2 the left-hand keys (the usual ones are the other way).
    VirtualPad pad = Plug();
    // Whoever answers first becomes player 1, here the pad.
    Press(pad, SDL_CONTROLLER_BUTTON_A, true);
    Step();
    EXPECT_TRUE(ui->DevicePrompt->shown()) << "one player is still to come";
    Key(SDL_SCANCODE_W, true);
    Step();
    Key(SDL_SCANCODE_W, false);
    Press(pad, SDL_CONTROLLER_BUTTON_A, false);
    Step();
    EXPECT_EQ(devices->state(), MyGame::MatchDevices::State::Playing);
    EXPECT_FALSE(ui->DevicePrompt->shown());
    EXPECT_TRUE(ui->DevicePrompt->countDown->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The pair is the keyboard part and the gamepad slot: player 1 has no keys and slot 0, player
    // 2 has keys and -1 for no pad.
    EXPECT_EQ(engine::InputDevices::player(0), (engine::PlayerDevices{engine::KeyboardPart::None, 0}));
    EXPECT_EQ(engine::InputDevices::player(1), (engine::PlayerDevices{engine::KeyboardPart::Whole, -1}))
        << "the only player with keys has the whole keyboard";

    // W joined, yet the arrow from the other half is tried: with the whole keyboard it must steer
    // as well.
    Key(SDL_SCANCODE_RIGHT, true);
    Step(3);
    EXPECT_EQ(H(), (std::array<float, 2>{0, 1})) << "the arrows are player 2's now";
    Key(SDL_SCANCODE_RIGHT, false);
    Tilt(pad, -1);
    Step(3);
    EXPECT_LT(H()[0], -0.5f);
    EXPECT_EQ(H()[1], 0);
}

// The rate prompt at the start of a two-player match comes first: the join waits behind it,
// and the Enter that answers it does not also keep the usual devices.
TEST_F(Devices, TheRatePromptIsAnsweredBeforeThePlayersJoinAndOneEnterAnswersOneCard) {
    MyGame::UI::Panels::DevicePrompt::AskToJoin(true);
    MyGame::Managers::UIManager::AllowRatePrompt(true);
    // Exactly the count at which the prompt is due.
    player->FightsPlayed = MyGame::Managers::UIManager::FightsBeforeRatePrompt;
    Enter(Mode::TwoPlayers);
    Step(20);
    auto* devices = engine::FindObjectOfType<MyGame::MatchDevices>();
    ASSERT_NE(devices, nullptr);
    auto rateShown = [&] { return ui->RateGamePanel->gameObject()->activeInHierarchy(); };
    ASSERT_TRUE(rateShown());
    EXPECT_FALSE(ui->DevicePrompt->shown()) << "one card at a time";
    // A frame for the press and one for the release, so each call is one complete keystroke.
    auto press = [&](SDL_Scancode key) {
        Key(key, true);
        Step();
        Key(key, false);
        Step();
    };
    auto enter = [&] { press(SDL_SCANCODE_RETURN); };
    enter();                 // shows the focus, on the first star
    press(SDL_SCANCODE_UP);  // back round to Later
    enter();                 // and presses it
    EXPECT_FALSE(ui->RateGamePanel->GetComponent<engine::UIWindow>()->IsOn());
    Step(20);
    EXPECT_FALSE(rateShown());
    EXPECT_EQ(devices->state(), MyGame::MatchDevices::State::Joining) << "the same Enter kept no devices";
    EXPECT_TRUE(ui->DevicePrompt->shown());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(ui->DevicePrompt->countDown->activeSelf()) << "the count-down still waits";
    enter();
    EXPECT_EQ(devices->state(), MyGame::MatchDevices::State::Playing)
        << "a new Enter keeps the usual devices";
    EXPECT_TRUE(ui->DevicePrompt->countDown->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(Devices, AFingerOnTheRightJoinsPlayerOneToTheRightJoystick) {
    MyGame::UI::Panels::DevicePrompt::AskToJoin(true);
    Enter(Mode::TwoPlayers);
    Step();
    // Both centres are kept from before the join; afterwards JoystickCentre would give the swapped
    // places.
    const engine::Vector2 right = JoystickCentre(1), left = JoystickCentre(0);
    Finger(SDL_FINGERDOWN, 1, right);
    Step();
    Finger(SDL_FINGERUP, 1, right);
    Step();
    Key(SDL_SCANCODE_RETURN, true);  // the other player keeps the usual devices
    Step();
    Key(SDL_SCANCODE_RETURN, false);
    EXPECT_FALSE(ui->DevicePrompt->shown());
    EXPECT_EQ(JoystickCentre(0), right) << "player 1's joystick moved to the right";
    EXPECT_EQ(JoystickCentre(1), left);
    // The spot that was joystick 1 now belongs to player 1, so a drag to the left there must move
    // H()[0] and leave H()[1] at 0.
    Finger(SDL_FINGERDOWN, 2, right);
    Step();
    Finger(SDL_FINGERMOTION, 2, right + engine::Vector2{-150, 0});
    Step(2);
    EXPECT_LT(H()[0], -0.5f);
    EXPECT_EQ(H()[1], 0);
}

// ---- a gamepad pulled out during the match ----------------------------------------------

TEST_F(Devices, AGamepadPulledOutStopsTheMatchUntilAnotherDeviceTakesOver) {
    Enter(Mode::TwoPlayers);
    // Plugged in this order, first gets slot 0 and second gets slot 1, which steers player 2.
    VirtualPad first = Plug(), second = Plug();
    Step(60);
    auto* devices = engine::FindObjectOfType<MyGame::MatchDevices>();
    Tilt(second, 1);
    Step(2);
    ASSERT_GT(H()[1], 0.5f);

    // The pad goes while still tilted, so the zero read below shows that the last tilt is dropped
    // and not kept.
    Unplug(second);
    Step();
    EXPECT_EQ(devices->state(), MyGame::MatchDevices::State::Reassigning);
    EXPECT_TRUE(ui->DevicePrompt->shown());
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the match stands still";
    EXPECT_EQ(H()[1], 0) << "nothing steers player 2 meanwhile";
    Step(5);
    EXPECT_TRUE(ui->DevicePrompt->shown()) << "until somebody answers";

    // Player 1's pad cannot be taken; a new pad can.
    Press(first, SDL_CONTROLLER_BUTTON_A, true);
    Step();
    EXPECT_TRUE(ui->DevicePrompt->shown());
    Press(first, SDL_CONTROLLER_BUTTON_A, false);
    VirtualPad third = Plug();
    Press(third, SDL_CONTROLLER_BUTTON_B, true);
    Step();
    EXPECT_FALSE(ui->DevicePrompt->shown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(engine::InputDevices::player(1).gamepad, 1) << "the new pad took the freed slot";
    Press(third, SDL_CONTROLLER_BUTTON_B, false);
    Tilt(third, -1);
    Tilt(first, 1);
    Step(3);
    EXPECT_GT(H()[0], 0.5f);
    EXPECT_LT(H()[1], -0.5f) << "the new pad steers player 2";
}

// A gamepad pulled out while the pause menu is up: the prompt waits behind the menu, and the
// menu's Resume does not start the match while nobody has taken over.
TEST_F(Devices, APadPulledOutDuringThePauseKeepsTheMatchStoppedAfterResume) {
    Enter(Mode::TwoPlayers);
    VirtualPad first = Plug(), second = Plug();
    Step(60);
    auto* devices = engine::FindObjectOfType<MyGame::MatchDevices>();
    level->Pause();
    Step(20);
    Unplug(second);
    Step();
    EXPECT_EQ(devices->state(), MyGame::MatchDevices::State::Reassigning);
    // Resume alone must not set time running: the match is still in Reassigning, which has to hold
    // the time scale at 0.
    level->Unpause();
    Step(20);
    EXPECT_TRUE(ui->DevicePrompt->shown());
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the match stands still until someone takes over";
    VirtualPad third = Plug();
    Press(third, SDL_CONTROLLER_BUTTON_B, true);
    Step();
    Press(third, SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_FALSE(ui->DevicePrompt->shown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    (void)first;
}

TEST_F(Devices, OnlineCannotStopTheAxesRestUntilThePadIsBack) {
    gd->twoPlayers = false;
    Enter(Mode::Online);
    VirtualPad pad = Plug();
    Step(60);
    Tilt(pad, 1);
    Step(2);
    ASSERT_GT(logic->Player1Stickman->hAxis, 0.5f);
    // Again pulled out while tilted. The online match runs on at time scale 1 with no prompt, so
    // only the axis falls back to 0.
    Unplug(pad);
    Step(2);
    EXPECT_FALSE(ui->DevicePrompt->shown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(logic->Player1Stickman->hAxis, 0);
    // SDL gives the new pad a new id, so steering has to come from the place it takes and not from
    // the old id.
    VirtualPad back = Plug();
    Tilt(back, 1);
    Step(3);
    EXPECT_GT(logic->Player1Stickman->hAxis, 0.5f) << "the pad that came back steers again";
}

}  // namespace
