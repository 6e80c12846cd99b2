/*
 * Keeps one shared set of bindings and one device record per player, and turns them into
 * directions and presses. Queries first check which devices a player holds, then ask Input about
 * the keys or buttons bound to the action. Handing out devices goes through Give, which updates
 * both players together so that a keyboard half or gamepad it moves leaves its former holder.
 * PressedDevice ignores ownership and reads the InputSystem directly.
 */
#include "engine/ui/InputDevices.h"

#include <algorithm>

#include "engine/ui/Input.h"
#include "engine/ui/InputSystem.h"

namespace engine {
namespace {

InputBindings g_bindings;
// Same split as AssignDefaults, so the players have devices before anyone calls it; change both
// together.
std::array<PlayerDevices, InputDevices::kPlayers> g_players{PlayerDevices{KeyboardPart::Left, 0},
                                                            PlayerDevices{KeyboardPart::Right, 1}};

Vector2 ClampToUnit(Vector2 v) {
    float m = v.magnitude();
    return m > 1 ? v / m : v;
}

bool HasLeft(KeyboardPart p) {
    return p == KeyboardPart::Left || p == KeyboardPart::Whole;
}
bool HasRight(KeyboardPart p) {
    return p == KeyboardPart::Right || p == KeyboardPart::Whole;
}

// Keys are bound to one action each within a half; a list that repeats one keeps the default.
template <class T, size_t N>
void ReadPart(const std::vector<int32_t>& list, size_t at, std::array<T, N>& out, int limit, const char* what,
              std::string* problem) {
    // The incoming contents of `out` are the defaults, so the caller must pass an array that is
    // already filled in.
    const std::array<T, N> defaults = out;
    for (size_t i = 0; i < N; ++i) {
        // A short list is fine: with 7 numbers, the left keys and two right keys are read and the
        // rest stay at their defaults.
        if (at + i >= list.size()) return;
        const int32_t v = list[at + i];
        // Number 0 is refused for a key but is a valid gamepad button; `limit` itself is out of
        // range for both.
        bool ok = v > (std::is_same_v<T, Key> ? 0 : -1) && v < limit;
        for (size_t j = 0; j < i && ok; ++j) ok = static_cast<int32_t>(out[j]) != v;
        if (ok) {
            out[i] = static_cast<T>(v);
        } else if (problem) {
            *problem += std::string(problem->empty() ? "" : "; ") + what + " binding " + std::to_string(i) +
                        " (" + std::to_string(v) + ") is not usable; keeping the default";
            out[i] = defaults[i];
        }
    }
}

}  // namespace

// The order must match the offsets in FromList. The dead zone is not part of the list, so whoever
// stores the bindings has to keep it separately.
std::vector<int32_t> InputBindings::ToList() const {
    std::vector<int32_t> out;
    for (Key k : leftKeys) out.push_back(static_cast<int32_t>(k));
    for (Key k : rightKeys) out.push_back(static_cast<int32_t>(k));
    for (GamepadButton b : pad) out.push_back(static_cast<int32_t>(b));
    return out;
}

InputBindings InputBindings::FromList(const std::vector<int32_t>& list, std::string* problem) {
    InputBindings b;
    // With five actions the three parts start at 0, 5 and 10. Adding an action moves the later
    // parts, so lists stored before would be read wrongly.
    const size_t n = kInputActionCount;
    ReadPart(list, 0, b.leftKeys, kKeyCount, "left-hand key", problem);
    ReadPart(list, n, b.rightKeys, kKeyCount, "right-hand key", problem);
    ReadPart(list, 2 * n, b.pad, kGamepadButtonCount, "gamepad", problem);
    return b;
}

// Writing through this reference skips the clamp and does not update the dead zone held by Input;
// SetBindings does both.
InputBindings& InputDevices::bindings() {
    return g_bindings;
}

void InputDevices::SetBindings(const InputBindings& b) {
    g_bindings = b;
    g_bindings.deadZone = std::clamp(b.deadZone, 0.0f, 0.95f);
    Input::setGamepadDeadZone(g_bindings.deadZone);
}

PlayerDevices& InputDevices::player(int index) {
    return g_players[static_cast<size_t>(std::clamp(index, 0, kPlayers - 1))];
}

void InputDevices::AssignDefaults(bool) {
    g_players[0] = {KeyboardPart::Left, 0};
    g_players[1] = {KeyboardPart::Right, 1};
}

// Touch and None match no player and give -1, since touch is not recorded per player.
int InputDevices::Holder(InputDevice d) {
    for (int p = 0; p < kPlayers; ++p) {
        const PlayerDevices& pd = g_players[static_cast<size_t>(p)];
        if ((d.kind == InputDevice::Kind::KeyboardLeft && HasLeft(pd.keyboard)) ||
            (d.kind == InputDevice::Kind::KeyboardRight && HasRight(pd.keyboard)) ||
            (d.kind == InputDevice::Kind::Gamepad && pd.gamepad == d.index))
            return p;
    }
    return -1;
}

void InputDevices::Give(int p, InputDevice d) {
    PlayerDevices& me = player(p);
    // Clamps p the same way player() does, so the two references are always different players.
    PlayerDevices& other = player(1 - std::clamp(p, 0, 1));
    switch (d.kind) {
        case InputDevice::Kind::KeyboardLeft:
        case InputDevice::Kind::KeyboardRight: {
            const bool left = d.kind == InputDevice::Kind::KeyboardLeft;
            // The other player keeps the half they still have.
            if (other.keyboard == KeyboardPart::Whole)
                other.keyboard = left ? KeyboardPart::Right : KeyboardPart::Left;
            else if (other.keyboard == (left ? KeyboardPart::Left : KeyboardPart::Right))
                other.keyboard = KeyboardPart::None;
            const KeyboardPart half = left ? KeyboardPart::Left : KeyboardPart::Right;
            const KeyboardPart otherHalf = left ? KeyboardPart::Right : KeyboardPart::Left;
            // The half joins what the player has: Right plus Left becomes Whole, None plus Left
            // becomes Left. Whole stays Whole.
            me.keyboard =
                me.keyboard == otherHalf || me.keyboard == KeyboardPart::Whole ? KeyboardPart::Whole : half;
            break;
        }
        case InputDevice::Kind::Gamepad:
            if (other.gamepad == d.index) other.gamepad = -1;
            me.gamepad = d.index;
            break;
        // Touch and None change nothing, as there is no ownership of them to record.
        default:
            break;
    }
}

// Opposite keys cancel out. Two keys at right angles give (1, 1), cut back to about (0.71, 0.71)
// so diagonals are no faster. The stick is added to the keys, so both can steer at once, and the
// sum is clamped to length 1 again.
Vector2 InputDevices::Direction(int p) {
    const PlayerDevices& pd = player(p);
    const InputBindings& b = g_bindings;
    // InputAction values index the binding arrays directly, so the enum order and the array order
    // must stay the same.
    auto held = [&](InputAction a) {
        const size_t i = static_cast<size_t>(a);
        return (HasLeft(pd.keyboard) && Input::GetKey(b.leftKeys[i])) ||
               (HasRight(pd.keyboard) && Input::GetKey(b.rightKeys[i])) ||
               (pd.gamepad >= 0 && Input::GetGamepadButton(pd.gamepad, b.pad[i]));
    };
    Vector2 k{(held(InputAction::Right) ? 1.0f : 0.0f) - (held(InputAction::Left) ? 1.0f : 0.0f),
              (held(InputAction::Up) ? 1.0f : 0.0f) - (held(InputAction::Down) ? 1.0f : 0.0f)};
    Vector2 v = k.normalized() * std::min(1.0f, k.magnitude());
    if (pd.gamepad >= 0) v = v + Input::GetGamepadLeftStick(pd.gamepad);
    return ClampToUnit(v);
}

// Each source is tested for its own press, so a gamepad press counts even while the bound key is
// already held.
bool InputDevices::SuperDown(int p) {
    const PlayerDevices& pd = player(p);
    const size_t i = static_cast<size_t>(InputAction::Super);
    return (HasLeft(pd.keyboard) && Input::GetKeyDown(g_bindings.leftKeys[i])) ||
           (HasRight(pd.keyboard) && Input::GetKeyDown(g_bindings.rightKeys[i])) ||
           (pd.gamepad >= 0 && Input::GetGamepadButtonDown(pd.gamepad, g_bindings.pad[i]));
}

// Checks in a fixed order, so the left keys win when several devices are pressed in the same
// frame. Only bound keys count, but any gamepad button does; moving a stick does not. The caller
// has to ask Holder whether the device is already taken.
InputDevice InputDevices::PressedDevice(float screenWidth) {
    const InputSystem* in = InputSystem::Current();
    if (!in) return {};
    for (Key k : g_bindings.leftKeys)
        if (in->KeyDown(k)) return {InputDevice::Kind::KeyboardLeft, 0};
    for (Key k : g_bindings.rightKeys)
        if (in->KeyDown(k)) return {InputDevice::Kind::KeyboardRight, 0};
    for (int slot = 0; slot < InputSystem::kMaxGamepads; ++slot)
        for (int b = 0; b < kGamepadButtonCount; ++b)
            if (in->GamepadButtonDown(slot, static_cast<GamepadButton>(b)))
                return {InputDevice::Kind::Gamepad, slot};
    for (int i = 0; i < in->touchCount(); ++i) {
        const Touch& t = in->GetTouch(i);
        // With a width of 1000, x = 499 is the left half and x = 500 the right.
        if (t.phase == TouchPhase::Began)
            return {InputDevice::Kind::Touch, t.position.x < screenWidth * 0.5f ? 0 : 1};
    }
    return {};
}

}  // namespace engine
