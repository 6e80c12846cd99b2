#pragma once
// The shared, seedable random generator.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Random {
  public:
    static void InitState(uint32_t seed);
    // The whole state as numbers, and back (false, unchanged, for numbers that are no state).
    static std::vector<uint32_t> State();
    static bool SetState(const std::vector<uint32_t>& state);
    // Uniform float in [a, b], both ends included.
    static float Range(float a, float b);
    // Uniform integer in [a, b): b is excluded; returns a when b <= a.
    static int Range(int a, int b);
    static float value();  // [0, 1]
    static Vector2 insideUnitCircle();
};

}  // namespace engine
