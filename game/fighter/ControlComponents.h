#pragma once
// Registers the fighter's controllers, the touch source and the camera helpers by name, so scene
// and template files can use them.
namespace MyGame {

class ControlComponents {
  public:
    static void Register();
};

}  // namespace MyGame
