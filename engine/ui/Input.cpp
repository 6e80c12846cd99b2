/*
 * Answers static input queries by forwarding them to the current InputSystem, looked up afresh on
 * each call. Sys() is tested before it is used, so without a system the answers are false, zero or
 * an empty value. The one piece of state kept here is the gamepad dead zone, which therefore
 * outlives any single InputSystem.
 */
#include "engine/ui/Input.h"

#include <algorithm>

#include "engine/ui/InputSystem.h"

namespace engine {
namespace {
float g_deadZone = 0.2f;
const InputSystem* Sys() {
    return InputSystem::Current();
}
}  // namespace

bool Input::GetKey(Key key) {
    return Sys() && Sys()->KeyHeld(key);
}
bool Input::GetKeyDown(Key key) {
    return Sys() && Sys()->KeyDown(key);
}
bool Input::GetKeyUp(Key key) {
    return Sys() && Sys()->KeyUp(key);
}

Vector2 Input::mousePosition() {
    return Sys() ? Sys()->mousePosition() : Vector2{};
}
bool Input::GetMouseButton(MouseButton b) {
    return Sys() && Sys()->MouseHeld(b);
}
bool Input::GetMouseButtonDown(MouseButton b) {
    return Sys() && Sys()->MouseDown(b);
}
bool Input::GetMouseButtonUp(MouseButton b) {
    return Sys() && Sys()->MouseUp(b);
}

Vector2 Input::pointerPosition() {
    return Sys() ? Sys()->pointerPosition() : Vector2{};
}
bool Input::GetPointer() {
    return Sys() && Sys()->pointerHeld();
}
bool Input::GetPointerDown() {
    return Sys() && Sys()->pointerDown();
}
bool Input::GetPointerUp() {
    return Sys() && Sys()->pointerUp();
}

int Input::touchCount() {
    return Sys() ? Sys()->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
    // An index out of range gives a default Touch, so a stale index from an earlier frame does no
    // harm here.
    if (!Sys() || index < 0 || index >= Sys()->touchCount()) return {};
    return Sys()->GetTouch(index);
}

bool Input::IsGamepadConnected(int slot) {
    return Sys() && Sys()->GamepadConnected(slot);
}
// The raw value: no dead zone is applied and stick y stays positive downwards, unlike
// GetGamepadLeftStick.
float Input::GetGamepadAxis(int slot, GamepadAxis axis) {
    return Sys() ? Sys()->GamepadAxisRaw(slot, axis) : 0.0f;
}
Vector2 Input::GetGamepadLeftStick(int slot) {
    if (!Sys()) return {};
    // SDL reports stick y positive downwards.
    Vector2 raw{Sys()->GamepadAxisRaw(slot, GamepadAxis::LeftX),
                -Sys()->GamepadAxisRaw(slot, GamepadAxis::LeftY)};
    return ApplyDeadZone(raw, g_deadZone);
}
bool Input::GetGamepadButton(int slot, GamepadButton b) {
    return Sys() && Sys()->GamepadButtonHeld(slot, b);
}
bool Input::GetGamepadButtonDown(int slot, GamepadButton b) {
    return Sys() && Sys()->GamepadButtonDown(slot, b);
}
bool Input::GetGamepadButtonUp(int slot, GamepadButton b) {
    return Sys() && Sys()->GamepadButtonUp(slot, b);
}
float Input::gamepadDeadZone() {
    return g_deadZone;
}
// The upper limit keeps the divisor 1 - deadZone in ApplyDeadZone well above zero.
void Input::setGamepadDeadZone(float deadZone) {
    g_deadZone = std::clamp(deadZone, 0.0f, 0.95f);
}

// Works on the length, so the direction is kept. With a dead zone of 0.2, a length of 0.6 becomes
// 0.4 / 0.8 = 0.5. A corner reading such as (1, 1) is longer than 1 and is capped to length 1.
Vector2 Input::ApplyDeadZone(Vector2 stick, float deadZone) {
    float m = stick.magnitude();
    if (m <= deadZone || m <= 0) return {};
    float scaled = std::min(1.0f, (m - deadZone) / (1.0f - deadZone));
    return stick * (scaled / m);
}

}  // namespace engine
