#include "game/weapons/Shuriken.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Rigidbody2D.h"

SR_REGISTER_COMPONENT(MyGame::Shuriken);

namespace MyGame {

void Shuriken::Start() {
    ThrownWeapon::Start();
    const WeaponMoves::HandPose pose = WeaponMoves::PoseInHand(*this);
    startPosition = pose.localPosition;
    startRotation = pose.localRotation;
}

void Shuriken::SuperHit() {
    if (!Reloaded() || !StartSuperHit()) return;
    Throw(rbody ? rbody->gravityScale() : 1);
    WeaponMoves::After(this, superHitDurationTime, &Shuriken::ReturnShutiken);
}

void Shuriken::ReturnShutiken() {
    WeaponMoves::ReturnToHand(*this, {startPosition, startRotation});
    ClearTrails();
}

}  // namespace MyGame
