#pragma once
// Critically damped smoothing of a 3D point, the camera's follow motion. Unlike smoothing each
// axis on its own, the speed limit applies to the whole displacement and the overshoot guard
// looks along the direction of travel, so a diagonal move neither bends nor runs faster.
#include <cmath>

#include "engine/core/Math.h"

namespace MyGame {

engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity,
                           float smoothTime, float deltaTime, float maxSpeed = INFINITY);

}  // namespace MyGame
