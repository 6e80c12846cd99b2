#pragma once
// Escape (or a gamepad's start button) pauses and resumes a match on a desktop, as the pause
// button does on a touch screen. A window sent to the background or minimised pauses the match
// too; the player resumes it from the pause menu. Online has no pause: neither stops it.
#include "engine/core/Component.h"

namespace MyGame {

class PauseShortcut : public engine::Component {
  public:
    SR_COMPONENT(PauseShortcut)
    void Update() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace MyGame
