/*
 * Throws without gravity, then a delayed PutBack restores the hand pose and clears
 * superHitActive_, which also stops the spin.
 */
#include "game/weapons/Scythe.h"

#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(MyGame::Scythe);

namespace MyGame {

void Scythe::SuperHit() {
    if (!Reloaded() || !StartSuperHit()) return;
    Throw(0);
    WeaponMoves::After(this, superHitDurationTime, &Scythe::PutBack);
}

void Scythe::PutBack() {
    BackInHand();
    superHitActive_ = false;
}

}  // namespace MyGame
