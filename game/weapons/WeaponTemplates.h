#pragma once
// The weapons are data (content/templates/weapons/, one file each: shape, colliders, joint,
// tuning, trails, effects and sounds). What stays in code are the effects they share: the hit
// and super-hit sparks and the blast, registered before the data files so that those can name
// them ("@WeaponHitSpark").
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

    // The shared effects, once; later calls change nothing.
    static void RegisterEffects();
    // The effects and, unless they are loaded already, the weapon files of the content folder:
    // for programs that do not load the whole folder (tests, benchmarks).
    static void RegisterAll();
};

}  // namespace MyGame
