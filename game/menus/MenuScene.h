#pragma once
// The main menu scene: the camera and slow motion of the demo fights, and one canvas with every
// menu window (main, players with the opponent search, campaign levels, simple levels with the
// random-level button, settings), wired to the MainMenu.
//
// Windows at scene start: the main window is on, every other window is off.
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace MyGame {

class MainMenu;

class MenuScene {
  public:
    // The demo fight templates the menu picks from.
    static const std::vector<std::string>& DemoFights();
    static constexpr const char* LevelButtonTemplate = "LevelButton";

    static MainMenu* Build(engine::Scene& scene);
    // Registers the level button template (once) and adds Build to the menu scene.
    static bool Register();
    static void RegisterTemplates();
};

}  // namespace MyGame
