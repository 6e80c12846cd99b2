#pragma once
// Drives a fighter from the keyboard or the first gamepad (sandbox and debugging): arrows or
// WASD give the axes, Space asks for the super hit.
#include "engine/core/Component.h"

namespace MyGame {

class KeyboardFighterControl : public engine::Component {
  public:
    SR_COMPONENT(KeyboardFighterControl)

    void Update() override;
};

}  // namespace MyGame
