#pragma once
// One finger on the screen, as Input reports it for the current frame.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// Began: first frame; Moved / Stationary while down; Ended: the frame after the lift
// (the touch is gone the frame after that).
enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
    int64_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;       // screen pixels (view pixels, origin top-left, y down)
    Vector2 deltaPosition;  // movement since the previous frame
    Vector2 startPosition;
};

}  // namespace engine
