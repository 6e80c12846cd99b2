#pragma once
// The templates built in code and the parts of the build's scenes that each subsystem adds.
// (Component types register themselves where they are defined.)
namespace MyGame {

void RegisterGameTemplates();
// Adds the subsystems' parts of the build's scenes (once per run).
void RegisterGameScenes();

}  // namespace MyGame
