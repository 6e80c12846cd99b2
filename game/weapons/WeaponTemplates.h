#pragma once
// Builds the weapon templates in code, drawn with vector shapes: the dagger, the sword and the
// grenade of the catalogue, their hit and super-hit sparks and the blast. Layer lists use the
// project's layer names, so load the project settings first.
#include <string_view>

namespace MyGame {

class WeaponTemplates {
  public:
    static constexpr std::string_view Dagger = "Weapon_Dagger";
    static constexpr std::string_view Sword = "Weapon_Sword";
    static constexpr std::string_view Grenade = "Weapon_Grenade";
    static constexpr std::string_view HitSpark = "WeaponHitSpark";
    static constexpr std::string_view SuperHitSpark = "WeaponSuperHitSpark";
    static constexpr std::string_view Blast = "ExplosionBlast";

    // Registers every template above once; later calls change nothing.
    static void RegisterAll();
};

}  // namespace MyGame
