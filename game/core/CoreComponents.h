#pragma once
// Registers the core's component types by name, so scene and template files can use them.
namespace MyGame {

class CoreComponents {
  public:
    static void Register();
};

}  // namespace MyGame
