/*
 * Passes eight component types, from the base Weapon to the camera shake, to the engine's registry
 * in one call.
 */
#include "game/weapons/WeaponComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/weapons/CameraShake.h"
#include "game/weapons/Dagger.h"
#include "game/weapons/DamageDealer.h"
#include "game/weapons/Explosive.h"
#include "game/weapons/Grenade.h"
#include "game/weapons/HitEffect.h"
#include "game/weapons/Sword.h"
#include "game/weapons/Weapon.h"

namespace MyGame {

// Keeps no record of earlier runs, so a second call hands the whole list to the registry again.
void WeaponComponents::Register() {
    engine::ComponentRegistry::Register<Weapon>();
    engine::ComponentRegistry::Register<Dagger>();
    engine::ComponentRegistry::Register<Sword>();
    engine::ComponentRegistry::Register<Grenade>();
    engine::ComponentRegistry::Register<DamageDealer>();
    engine::ComponentRegistry::Register<Explosive>();
    engine::ComponentRegistry::Register<HitEffect>();
    engine::ComponentRegistry::Register<Utilities::CameraShake>();
}

}  // namespace MyGame
