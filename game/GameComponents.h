#pragma once
// Every component type of the engine and the game by name, and the templates built in code,
// so scene and template files can name them.
namespace MyGame {

void RegisterGameComponents();
void RegisterGameTemplates();

}  // namespace MyGame
