#pragma once
// Registers the fighter's component types by name, so template and scene files can use them.
namespace MyGame {

class FighterComponents {
  public:
    static void Register();
};

}  // namespace MyGame
