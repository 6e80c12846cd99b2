#pragma once
// The kinds of haptic pulse the game can ask for (values are stable: they may be stored in data).
#include <cstdint>

namespace MyGame {

enum class HapticKind : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

}  // namespace MyGame
