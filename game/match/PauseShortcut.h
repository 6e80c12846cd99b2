#pragma once
// Escape (or a gamepad's start button) pauses and resumes a match on a desktop, as the pause
// button does on a touch screen.
#include "engine/core/Component.h"

namespace MyGame {

class PauseShortcut : public engine::Component {
  public:
    SR_COMPONENT(PauseShortcut)
    void Update() override;
};

}  // namespace MyGame
