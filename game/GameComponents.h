#pragma once
// Every component type of the engine and the game by name, and the templates built in code,
// so scene and template files can name them.
namespace MyGame {

void RegisterGameComponents();
void RegisterGameTemplates();
// Adds the subsystems' parts of the build's scenes (once per run).
void RegisterGameScenes();

}  // namespace MyGame
