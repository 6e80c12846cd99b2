#include "game/weapons/Scythe.h"

#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(MyGame::Scythe);

namespace MyGame {

void Scythe::Start() {
    ThrownWeapon::Start();
    const WeaponMoves::HandPose pose = WeaponMoves::PoseInHand(*this);
    startPosition = pose.localPosition;
    startRotation = pose.localRotation;
}

void Scythe::SuperHit() {
    if (!Reloaded() || !StartSuperHit()) return;
    Throw(0);
    WeaponMoves::After(this, superHitDurationTime, &Scythe::PutBack);
}

void Scythe::PutBack() {
    WeaponMoves::ReturnToHand(*this, {startPosition, startRotation});
    superHitActive_ = false;
}

}  // namespace MyGame
