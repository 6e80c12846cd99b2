#pragma once
// Escape (or a gamepad's Start) leaves the sandbox for the main menu; a build without the menu
// quits instead, so the key always does something.
#include "engine/core/Component.h"

namespace MyGame {

class SandboxExit : public engine::Component {
  public:
    SR_COMPONENT(SandboxExit)

    void Update() override;
};

}  // namespace MyGame
