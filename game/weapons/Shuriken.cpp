/*
 * Throws under the body's own gravity scale, or 1 without a body, and schedules the return to the
 * hand for the end of the move.
 */
#include "game/weapons/Shuriken.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Rigidbody2D.h"

SR_REGISTER_COMPONENT(MyGame::Shuriken);

namespace MyGame {

void Shuriken::SuperHit() {
    if (!Reloaded() || !StartSuperHit()) return;
    Throw(rbody ? rbody->gravityScale() : 1);
    WeaponMoves::After(this, superHitDurationTime, &Shuriken::ReturnShutiken);
}

void Shuriken::ReturnShutiken() {
    BackInHand();
    ClearTrails();
}

}  // namespace MyGame
