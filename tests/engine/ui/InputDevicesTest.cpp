// Who holds which device, the stored bindings read back from a list, and the player's own
// gamepad mappings.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputDevices.h"
#include "engine/ui/InputSystem.h"

namespace {

using engine::GamepadButton;
using engine::InputBindings;
using engine::InputDevice;
using engine::InputDevices;
using engine::Key;
using engine::KeyboardPart;
using engine::PlayerDevices;
using Kind = InputDevice::Kind;

// A stored list is flat: ten key entries come first and pad buttons follow, so the eleventh entry
// is pad[0]. Each entry is judged alone, and a refused one leaves its default and fills in the
// problem text.
TEST(InputBindings, AStoredListReadsBackAndABadEntryKeepsItsDefault) {
    InputBindings changed;
    changed.leftKeys[0] = Key::J;
    changed.pad[4] = GamepadButton::A;
    // One key and one pad button differ from the defaults, so both parts of the list have to
    // survive the round trip.
    EXPECT_EQ(InputBindings::FromList(changed.ToList()), changed);
    EXPECT_EQ(InputBindings::FromList({}), InputBindings{}) << "no list is the defaults";

    struct Case {
        const char* label;
        std::vector<int32_t> list;
        Key left0;
        Key right1;
        GamepadButton pad0;
        bool problem;
    };
    const int32_t J = static_cast<int32_t>(Key::J);
    const Case cases[] = {
        {"short list: the rest stays usual", {J}, Key::J, Key::Right, GamepadButton::DpadLeft, false},
        {"no key 0", {0}, Key::A, Key::Right, GamepadButton::DpadLeft, true},
        {"beyond the scancodes", {9999}, Key::A, Key::Right, GamepadButton::DpadLeft, true},
        {"a key twice in one half", {J, J}, Key::J, Key::Right, GamepadButton::DpadLeft, true},
        {"a pad button out of range",
         {4, 7, 26, 22, 225, 80, 79, 82, 81, 229, 15},
         Key::A,
         Key::Right,
         GamepadButton::DpadLeft,
         true},
        {"a negative button",
         {4, 7, 26, 22, 225, 80, 79, 82, 81, 229, -1},
         Key::A,
         Key::Right,
         GamepadButton::DpadLeft,
         true},
    };
    for (const Case& c : cases) {
        // Fresh for each case, because an empty text is what says the list was fine. The short
        // list must leave it empty, as missing entries are no error.
        std::string problem;
        InputBindings b = InputBindings::FromList(c.list, &problem);
        // In the {J, J} case the first J is kept and only the second is refused.
        EXPECT_EQ(b.leftKeys[0], c.left0) << c.label;
        EXPECT_EQ(b.rightKeys[1], c.right1) << c.label;
        EXPECT_EQ(b.pad[0], c.pad0) << c.label;
        EXPECT_EQ(!problem.empty(), c.problem) << c.label << ": " << problem;
    }
}

TEST(InputDevices, GivingADeviceTakesItFromTheOtherPlayer) {
    // The assignment is static and shared by the whole program, so the test sets a known start and
    // does not rely on what ran before.
    InputDevices::AssignDefaults(true);
    EXPECT_EQ(InputDevices::player(0), (PlayerDevices{KeyboardPart::Left, 0}));
    EXPECT_EQ(InputDevices::player(1), (PlayerDevices{KeyboardPart::Right, 1}));
    EXPECT_EQ(InputDevices::Holder({Kind::KeyboardRight, 0}), 1);

    InputDevices::Give(0, {Kind::Gamepad, 1});
    EXPECT_EQ(InputDevices::player(0).gamepad, 1);
    // -1 means no gamepad. Player 0 holds one pad at a time, so pad 1 takes the place of pad 0.
    EXPECT_EQ(InputDevices::player(1).gamepad, -1);
    // Keyboard halves add up where gamepads replace each other: Left plus Right becomes Whole, and
    // the half is taken from player 1.
    InputDevices::Give(0, {Kind::KeyboardRight, 0});
    EXPECT_EQ(InputDevices::player(0).keyboard, KeyboardPart::Whole) << "both halves make the whole keyboard";
    EXPECT_EQ(InputDevices::player(1).keyboard, KeyboardPart::None);
    // Taking Left out of Whole leaves Right with player 0.
    InputDevices::Give(1, {Kind::KeyboardLeft, 0});
    EXPECT_EQ(InputDevices::player(0).keyboard, KeyboardPart::Right) << "the other half stays";
    EXPECT_EQ(InputDevices::player(1).keyboard, KeyboardPart::Left);

    InputDevices::AssignDefaults(false);
    EXPECT_EQ(InputDevices::player(0), (PlayerDevices{KeyboardPart::Left, 0}))
        << "the usual devices come back";
}

TEST(GamepadMappings, ThePlayersLinesAreAddedAndTheBadOnesCounted) {
    // SDL keeps the mapping table with its game controller subsystem, so this has to come before
    // any mapping is added or looked up.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const std::string text =
        "# my pads\n"
        "\n"
        "03000000aabb00001122000000000000,Test Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:" +
        std::string(SDL_GetPlatform()) +
        ",\r\n"
        "03000000aabb00001133000000000000,Other Platform Pad,a:b0,platform:Nowhere,\n"
        "not a mapping at all\n";
    int refused = 0;
    std::string problem;
    EXPECT_EQ(engine::InputSystem::AddGamepadMappings(text, refused, problem), 1);
    // Only the last line counts as refused. The comment, the blank line and the mapping for
    // another platform are skipped without being counted either way.
    EXPECT_EQ(refused, 1);
    EXPECT_NE(problem.find("not a mapping"), std::string::npos) << problem;
    // Asks SDL itself for the mapping, which shows that the line reached its table and was not
    // merely counted.
    SDL_JoystickGUID guid = SDL_JoystickGetGUIDFromString("03000000aabb00001122000000000000");
    char* mapping = SDL_GameControllerMappingForGUID(guid);
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Test Pad"), std::string::npos);
    // SDL hands over a string that the caller must release with SDL_free.
    SDL_free(mapping);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
