/*
 * A super hit that may start launches one copy of the template and remembers it; a refused one
 * leaves magicProjectile as it was.
 */
#include "game/weapons/MagicWand.h"

#include "engine/core/ComponentRegistry.h"
#include "game/weapons/WeaponSpawn.h"

SR_REGISTER_COMPONENT(MyGame::MagicWand);

namespace MyGame {

void MagicWand::SuperHit() {
    if (!Reloaded() || !StartSuperHit()) return;
    magicProjectile = WeaponSpawn::Launch(*this, magicProjectilePrefab.get(), forceCoef);
}

void MagicWand::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, magicProjectilePrefab);
    SR_FIELD(v, forceCoef);
}

}  // namespace MyGame
