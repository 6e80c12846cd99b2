#pragma once
// The templates built in code and the parts of the build's scenes that each subsystem adds.
// (Component types register themselves where they are defined.)
#include "engine/core/SceneManager.h"

namespace MyGame {

void RegisterGameTemplates();
// Adds the subsystems' parts of the build's scenes (once per run).
void RegisterGameScenes();
// The fighters' sandbox with what only the folders above theirs can give it: a camera that
// follows the keyboard fighter.
engine::SceneDefinition SandboxWithCamera();

}  // namespace MyGame
