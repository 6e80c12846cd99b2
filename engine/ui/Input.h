#pragma once
// What game code reads about input for the current frame. Backed by the InputSystem; with none
// every query reads as idle. Positions are screen pixels (view pixels, origin top-left, y down).
#include "engine/core/Math.h"
#include "engine/ui/Key.h"
#include "engine/ui/Touch.h"

namespace engine {

class Input {
  public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    static Vector2 mousePosition();
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);

    // Primary pointer: the first finger while one is down, otherwise the left mouse button.
    static Vector2 pointerPosition();
    static bool GetPointer();
    static bool GetPointerDown();
    static bool GetPointerUp();

    static int touchCount();
    static Touch GetTouch(int index);  // index in 0..touchCount()-1, oldest finger first

    // Gamepads by slot (0 = first connected).
    static bool IsGamepadConnected(int slot);
    static float GetGamepadAxis(int slot, GamepadAxis axis);
    // Left stick with the radial dead zone applied, rescaled so it starts at 0 just outside the
    // dead zone and reaches 1 at full tilt; y up.
    static Vector2 GetGamepadLeftStick(int slot);
    static bool GetGamepadButton(int slot, GamepadButton button);
    static bool GetGamepadButtonDown(int slot, GamepadButton button);
    static bool GetGamepadButtonUp(int slot, GamepadButton button);
    static float gamepadDeadZone();
    static void setGamepadDeadZone(float deadZone);  // clamped to 0..0.95

    // Applies a radial dead zone to a stick vector (exposed for the joystick and tests).
    static Vector2 ApplyDeadZone(Vector2 stick, float deadZone);
};

}  // namespace engine
