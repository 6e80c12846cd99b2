#pragma once
// What TouchController::TouchStarted carries; positions in screen pixels.
#include "engine/core/Math.h"

namespace MyGame::Managers {

struct StartTouchParams {
    engine::Vector2 StartPosition;
};

}  // namespace MyGame::Managers
