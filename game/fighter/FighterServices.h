#pragma once
// The fighter's view of the game's managers: the weapon catalogue, the locked weapons, the
// sound setting, the level's completion and the match logic's death handler. Each answer has
// a sound fallback when the manager is absent (tests, sandbox and menu scenes).
#include "game/core/WeaponsData.h"

namespace engine {
class GameObject;
}

namespace MyGame {

class Stickman;

class FighterServices {
  public:
    static int WeaponCount();
    // Null for an index outside the catalogue.
    static const WeaponData* Weapon(int index);
    static engine::GameObject* WeaponPrefab(const WeaponData* data);
    static bool TwoHands(const WeaponData* data) { return data && data->TwoHands; }
    static bool LeftHandInverted(const WeaponData* data) { return data && data->LeftHandInverted; }
    // Locked per the player's record; true for indices outside the catalogue.
    static bool WeaponLocked(int index);
    // Unlocked and available, for the random draw.
    static bool AnyUnlockedWeapon();
    // A weapon a fighter can be handed: its template exists, its file read without a problem
    // and it holds a weapon. A bad weapon file keeps its catalogue index (saves and match
    // settings store indices) but is never selectable nor drawn; false outside the catalogue.
    static bool WeaponAvailable(int index);
    // The first available weapon after the random entry, or 0 when there is none.
    static int FirstAvailableWeapon();
    static bool SoundOn();
    static bool LevelCompleted();
    static void SubscribeDeathListener(Stickman& fighter);
};

}  // namespace MyGame
