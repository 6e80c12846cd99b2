#include "game/weapons/Hammer.h"

#include "engine/core/ComponentRegistry.h"
#include "game/weapons/WeaponSpawn.h"

SR_REGISTER_COMPONENT(MyGame::Hammer);

namespace MyGame {

void Hammer::SuperHit() {
    if (!Reloaded() || !StartSuperHit()) return;
    shockWave = WeaponSpawn::Launch(*this, shockwavePrefab.get(), forceCoef);
}

void Hammer::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, shockwavePrefab);
    SR_FIELD(v, forceCoef);
}

}  // namespace MyGame
