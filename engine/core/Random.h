#pragma once
// The shared, seedable random generator.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
  public:
    static void InitState(uint32_t seed);
    // Uniform float in [a, b], both ends included.
    static float Range(float a, float b);
    // Uniform integer in [a, b): b is excluded; returns a when b <= a.
    static int Range(int a, int b);
    static float value();  // [0, 1]
    static Vector2 insideUnitCircle();
};

}  // namespace engine
