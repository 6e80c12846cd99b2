/*
 * Shows the current bindings and changes them one at a time. BeginRebind marks one cell as
 * waiting, and Update polls for a press from the next frame on, swaps it into a copy of the
 * bindings and passes the copy to Store, which saves it and redraws the labels. Two file-level
 * variables record which panel waits and when the last wait ended, so that Capturing can answer
 * for all panels. Each path that ends a wait goes through EndWait, which keeps those variables in
 * step with the panel.
 */
#include "game/hud/ControlsPanel.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputSystem.h"
#include "game/core/PlayerDataManager.h"
#include "game/hud/DevicePrompt.h"

SR_REGISTER_COMPONENT(MyGame::UI::Panels::ControlsPanel);

namespace MyGame::UI::Panels {

using engine::GamepadButton;
using engine::InputBindings;
using engine::InputDevices;
using engine::Key;

namespace {

// Swapping keeps the values in a list distinct. If actions 0 and 1 hold A and D and action 0 takes
// D, action 1 gets A. Choosing the value an action already has changes nothing.
template <class T, size_t N>
void Bind(std::array<T, N>& list, size_t action, T value) {
    // The action that had the value gets this one's old value in exchange.
    for (size_t i = 0; i < N; ++i)
        if (i != action && list[i] == value) list[i] = list[action];
    // Must come after the loop, which still needs the old value to give away.
    list[action] = value;
}

const ControlsPanel* g_waiting = nullptr;  // the panel that waits for a key
int g_endedFrame = -1;                     // the frame the last wait ended in

}  // namespace

// The ending frame counts too: the key that ended the wait still reads as pressed in that frame,
// and the menu would otherwise act on it as well.
bool ControlsPanel::Capturing() {
    return g_waiting || g_endedFrame == engine::Time::frameCount();
}

void ControlsPanel::EndWait() {
    column_ = action_ = -1;
    // Only the panel that owns the wait clears it, so enabling or closing another panel leaves it
    // alone. The frame is recorded only when a wait really ended, and clearing the pointer on
    // destruction keeps it from dangling.
    if (g_waiting == this) {
        g_waiting = nullptr;
        g_endedFrame = engine::Time::frameCount();
    }
}

std::string ControlsPanel::KeyLabel(Key key) {
    switch (key) {
        case Key::Left:
            return "←";
        case Key::Right:
            return "→";
        case Key::Up:
            return "↑";
        case Key::Down:
            return "↓";
        case Key::Space:
            return DevicePrompt::Word("key_space", "Space");
        case Key::Return:
            return DevicePrompt::Word("key_enter", "Enter");
        case Key::LeftShift:
            return DevicePrompt::Word("key_left_shift", "Left Shift");
        case Key::RightShift:
            return DevicePrompt::Word("key_right_shift", "Right Shift");
        case Key::LeftCtrl:
            return DevicePrompt::Word("key_left_ctrl", "Left Ctrl");
        case Key::RightCtrl:
            return DevicePrompt::Word("key_right_ctrl", "Right Ctrl");
        case Key::LeftAlt:
            return DevicePrompt::Word("key_left_alt", "Left Alt");
        case Key::RightAlt:
            return DevicePrompt::Word("key_right_alt", "Right Alt");
        default:
            return InputDevices::KeyName(key);
    }
}

// Letters and short names such as LB are fixed text, while the other names go through
// DevicePrompt::Word. A button not listed gets the last label.
std::string ControlsPanel::ButtonLabel(GamepadButton b) {
    const std::string dpad = DevicePrompt::Word("pad_dpad", "D-pad");
    switch (b) {
        case GamepadButton::A:
            return "A";
        case GamepadButton::B:
            return "B";
        case GamepadButton::X:
            return "X";
        case GamepadButton::Y:
            return "Y";
        case GamepadButton::DpadLeft:
            return dpad + " ←";
        case GamepadButton::DpadRight:
            return dpad + " →";
        case GamepadButton::DpadUp:
            return dpad + " ↑";
        case GamepadButton::DpadDown:
            return dpad + " ↓";
        case GamepadButton::LeftShoulder:
            return "LB";
        case GamepadButton::RightShoulder:
            return "RB";
        case GamepadButton::LeftStick:
            return "L3";
        case GamepadButton::RightStick:
            return "R3";
        case GamepadButton::Start:
            return DevicePrompt::Word("pad_start", "Start");
        case GamepadButton::Back:
            return DevicePrompt::Word("pad_back", "Back");
        default:
            return DevicePrompt::Word("pad_guide", "Home");
    }
}

void ControlsPanel::OnEnable() {
    EndWait();
    ShowBindings();
}

void ControlsPanel::OnDisable() {
    EndWait();
}

void ControlsPanel::ShowBindings() {
    const InputBindings& b = InputDevices::bindings();
    for (int c = 0; c < kColumns; ++c)
        for (int a = 0; a < engine::kInputActionCount; ++a) {
            engine::UIText* t = labels[static_cast<size_t>(c)][static_cast<size_t>(a)].get();
            // Cells without a text object are skipped, so a layout may leave some out.
            if (!t) continue;
            const size_t i = static_cast<size_t>(a);
            if (c == column_ && a == action_)
                t->text = DevicePrompt::Word("controls_press", "press…");
            else
                t->text = c == 0   ? KeyLabel(b.leftKeys[i])
                          : c == 1 ? KeyLabel(b.rightKeys[i])
                                   : ButtonLabel(b.pad[i]);
        }
    if (deadZoneText) {
        char text[16];
        // Rounding keeps a float just under a whole percent from showing one too low.
        std::snprintf(text, sizeof text, "%d%%", static_cast<int>(std::lround(b.deadZone * 100)));
        deadZoneText->text = text;
    }
}

void ControlsPanel::Store(const InputBindings& b) {
    Managers::PlayerDataManager* player = Managers::PlayerDataManager::Instance();
    player->StoreInputBindings(b);
    player->SaveData();
    // ShowBindings reads the bindings from InputDevices, not from b, so it has to follow the
    // store.
    ShowBindings();
}

void ControlsPanel::BeginRebind(int column, int action) {
    // An index out of range is ignored and leaves a wait already running as it was.
    if (column < 0 || column >= kColumns || action < 0 || action >= engine::kInputActionCount) return;
    column_ = column;
    action_ = action;
    // The key or click that chose the button is not the binding.
    startedFrame_ = engine::Time::frameCount();
    g_waiting = this;
    ShowBindings();
}

void ControlsPanel::RestoreDefaults() {
    // Ending the wait first lets the redraw inside Store show the default key instead of the
    // prompt.
    EndWait();
    Store(InputBindings{});
}

// From 0.20, a step of 0.05 gives 0.25 * 20 = 5 and so 0.25. A change under half a step is lost:
// 0.22 * 20 = 4.4 rounds to 4, which is 0.20 again.
void ControlsPanel::ChangeDeadZone(float by) {
    InputBindings b = InputDevices::bindings();
    // Whole steps of 5 %, from 5 % to 50 %.
    b.deadZone = std::clamp(std::round((b.deadZone + by) * 20.0f) / 20.0f, 0.05f, 0.5f);
    Store(b);
}

void ControlsPanel::Update() {
    if (column_ < 0 || engine::Time::frameCount() <= startedFrame_) return;
    const engine::InputSystem* in = engine::InputSystem::Current();
    if (!in) return;
    // Tested before the key scan, so Escape can't be bound. It also cancels a wait for a gamepad
    // button.
    if (in->KeyDown(Key::Escape)) {
        EndWait();
        ShowBindings();
        return;
    }
    // Edits are made on a copy, so nothing changes until Store.
    InputBindings b = InputDevices::bindings();
    const size_t action = static_cast<size_t>(action_);
    bool taken = false;
    if (column_ < 2) {
        // If several keys go down in one frame, the lowest key value wins.
        for (int k = 1; k < engine::kKeyCount && !taken; ++k)
            if (in->KeyDown(static_cast<Key>(k))) {
                auto& mine = column_ == 0 ? b.leftKeys : b.rightKeys;
                auto& other = column_ == 0 ? b.rightKeys : b.leftKeys;
                const Key key = static_cast<Key>(k);
                // The other half gives the key up in exchange too: one key, one player.
                for (Key& o : other)
                    if (o == key) o = mine[action];
                // Runs after the exchange with the other half, because it overwrites mine[action].
                // If left action 0 holds A and takes a key of the right half, that right action
                // ends up with A.
                Bind(mine, action, key);
                taken = true;
            }
    } else {
        // A press on any connected slot counts, and the one pad list serves all of them.
        for (int slot = 0; slot < engine::InputSystem::kMaxGamepads && !taken; ++slot)
            for (int k = 0; k < engine::kGamepadButtonCount && !taken; ++k)
                if (in->GamepadButtonDown(slot, static_cast<GamepadButton>(k))) {
                    Bind(b.pad, action, static_cast<GamepadButton>(k));
                    taken = true;
                }
    }
    if (!taken) return;
    // Comes before Store so that the redraw shows the new binding in place of the prompt.
    EndWait();
    Store(b);
}

void ControlsPanel::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, deadZoneText);
}

}  // namespace MyGame::UI::Panels
