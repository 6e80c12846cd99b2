#pragma once
// What TouchController::Touching carries; positions in screen pixels. EndPosition is part of the
// record but a drag in progress has no end yet, so it stays (0, 0).
#include "engine/core/Math.h"

namespace MyGame::Managers {

struct TouchingParams {
    engine::Vector2 StartPosition;
    engine::Vector2 CurrentPosition;
    engine::Vector2 PreviousPosition;
    engine::Vector2 EndPosition;
    float Duration = 0;  // seconds since the drag started
};

}  // namespace MyGame::Managers
