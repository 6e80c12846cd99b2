#pragma once
// A raw input event as the input system queues it between frames. The app translates SDL events
// into these (InputSystem::HandleSdlEvent); headless runs and tests push them directly.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct InputEvent {
    enum class Type : uint8_t {
        Key,             // code = Key, down
        MouseButton,     // code = MouseButton, down, position
        MouseMove,       // position
        TouchDown,       // id, position
        TouchMove,       // id, position
        TouchUp,         // id, position
        GamepadAdded,    // id = device instance id
        GamepadRemoved,  // id
        GamepadButton,   // id, code = GamepadButton, down
        GamepadAxis,     // id, code = GamepadAxis, value in -1..1 (stick y positive = down, as SDL)
        FocusLost,       // every held key and button is let go
    };
    Type type = Type::Key;
    bool down = false;
    int code = 0;
    int64_t id = 0;
    Vector2 position;
    float value = 0;
};

}  // namespace engine
