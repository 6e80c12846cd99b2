#pragma once
// Which device steers which player, and the keys and buttons each action is bound to. The
// on-screen joysticks read a player's direction from here (Joystick::keys names the player), so
// keyboard halves, gamepads and fingers all end in the same joystick axes the fighters read.
//
// A player holds any mix of: a part of the keyboard (its left-hand keys, its right-hand keys, or
// both), one gamepad slot, and touch (the on-screen joystick always answers to a finger). A
// device pressed while nobody holds it can be found with PressedDevice, which the join prompt
// uses to hand devices out.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Key.h"

namespace engine {

enum class InputAction : uint8_t { Left, Right, Up, Down, Super };
inline constexpr int kInputActionCount = 5;

enum class KeyboardPart : uint8_t { None, Left, Right, Whole };

struct InputDevice {
    enum class Kind : uint8_t { None, KeyboardLeft, KeyboardRight, Gamepad, Touch };
    Kind kind = Kind::None;
    int index = 0;  // the gamepad's slot; for touch 0 = the left half of the screen, 1 = the right
    bool operator==(const InputDevice&) const = default;
};

struct PlayerDevices {
    KeyboardPart keyboard = KeyboardPart::None;
    int gamepad = -1;  // slot, -1 for none
    bool operator==(const PlayerDevices&) const = default;
};

// The keys of the two keyboard halves and the gamepad buttons, per action.
struct InputBindings {
    std::array<Key, kInputActionCount> leftKeys{Key::A, Key::D, Key::W, Key::S, Key::Space};
    std::array<Key, kInputActionCount> rightKeys{Key::Left, Key::Right, Key::Up, Key::Down, Key::RightShift};
    std::array<GamepadButton, kInputActionCount> pad{GamepadButton::DpadLeft, GamepadButton::DpadRight,
                                                     GamepadButton::DpadUp, GamepadButton::DpadDown,
                                                     GamepadButton::X};
    float deadZone = 0.2f;  // of the gamepad sticks, 0..0.95

    // Stored as a list of numbers: the left keys, the right keys, the pad buttons (scancodes and
    // button numbers). An empty list is the defaults; an entry out of range or a key bound twice
    // within a half keeps that entry's default and is named in `problem`.
    std::vector<int32_t> ToList() const;
    static InputBindings FromList(const std::vector<int32_t>& list, std::string* problem = nullptr);
    bool operator==(const InputBindings&) const = default;
};

class InputDevices {
  public:
    static constexpr int kPlayers = 2;

    static InputBindings& bindings();
    static void SetBindings(const InputBindings& b);
    static PlayerDevices& player(int index);  // index clamped to 0..1

    // Player 1 the left-hand keys and the first gamepad, player 2 the right-hand keys and the
    // second (a player alone too: the arrows stay player 2's). The whole keyboard goes to one
    // player when the devices are handed out and nobody else has keys.
    static void AssignDefaults(bool twoPlayers);
    // Gives the device to `player` (taking it from the other one). A keyboard half given to a
    // player who already has the other half makes the whole keyboard theirs.
    static void Give(int player, InputDevice device);
    // Who holds the device: 0, 1 or -1.
    static int Holder(InputDevice device);

    // The direction the player's keys and gamepad (stick and bound buttons) give, y up, within
    // the unit circle.
    static Vector2 Direction(int player);
    // The player's super-hit key or button went down this frame.
    static bool SuperDown(int player);
    // The first keyboard half (a key bound in it), gamepad (any button) or finger (by screen
    // half, from `screenWidth`) that went down this frame; Kind::None when none did.
    static InputDevice PressedDevice(float screenWidth);

    // A key's name as a keyboard label shows it (English letters and symbols).
    static std::string KeyName(Key key);
};

}  // namespace engine
