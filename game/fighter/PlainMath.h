#pragma once
// 2D angle and projection helpers used by the limb IK.
#include "engine/core/Math.h"

class PlainMath {
  public:
    // Angle of a direction in degrees, in (0, 360]: +x gives 360, -x gives 180.
    static float AngleFromDirection(engine::Vector2 dir);
    // atan2 of (A - B) in degrees, -180..180.
    static float AngleBetween(engine::Vector2 A, engine::Vector2 B);
    // Orthogonal projection of `point` on the line through `origin` along `direction`.
    static engine::Vector2 ClosestOnLine(engine::Vector2 origin, engine::Vector2 direction,
                                         engine::Vector2 point);
};
