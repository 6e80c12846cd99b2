/*
 * The super hit starts before the gun fires because Gun::Fire copies the weapon's current Damage
 * into the shot.
 */
#include "game/weapons/LightSaber.h"

#include "engine/core/ComponentRegistry.h"
#include "game/weapons/Gun.h"

SR_REGISTER_COMPONENT(MyGame::LightSaber);

namespace MyGame {

void LightSaber::Awake() {
    Weapon::Awake();
    gun = GetComponent<Gun>();
}

void LightSaber::SuperHit() {
    if (!Reloaded() || !StartSuperHit()) return;
    superHitActive_ = true;
    if (gun) gun->Fire();
}

}  // namespace MyGame
