#pragma once
// What TouchController::TouchFinished carries; positions in screen pixels.
#include "engine/core/Math.h"

namespace MyGame::Managers {

struct EndTouchParams {
    engine::Vector2 StartPosition;
    engine::Vector2 EndPosition;
    float Duration = 0;  // seconds from the start of the drag to its end
};

}  // namespace MyGame::Managers
