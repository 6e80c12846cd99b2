#pragma once
// Registers the weapon family's components by name, so data files (levels, templates) can
// name them.
namespace MyGame {

class WeaponComponents {
  public:
    static void Register();
};

}  // namespace MyGame
