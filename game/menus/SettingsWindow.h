#pragma once
// The settings window of the main menu: sound, controls (with the keys-and-gamepad card),
// accessibility and assists under their headings, and the language.
#include "engine/core/Transform.h"

namespace MyGame {

class MainMenu;

class SettingsWindow {
  public:
    static void Build(engine::Transform* canvas, MainMenu* menu);
};

}  // namespace MyGame
