#pragma once
// The two colours of a portal pair.
namespace MyGame {

enum class PortalType { Blue = 0, Orange = 1 };

}  // namespace MyGame
