#include "game/weapons/Spear.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/weapons/Arrow.h"

SR_REGISTER_COMPONENT(MyGame::Spear);

namespace MyGame {

void Spear::Awake() {
    ThrownWeapon::Awake();
    arrow = GetComponent<Arrow>();
    if (arrow) arrow->Active = false;
}

void Spear::Start() {
    ThrownWeapon::Start();
    const WeaponMoves::HandPose pose = WeaponMoves::PoseInHand(*this);
    startPosition = pose.localPosition;
    startRotation = pose.localRotation;
}

void Spear::Update() {
    // Nose first while it flies: the arrow steers it, so no spin on top.
    if (arrow && arrow->Active) {
        Weapon::Update();
        return;
    }
    ThrownWeapon::Update();
}

void Spear::SuperHit() {
    if (!Reloaded() || !StartSuperHit()) return;
    Throw(kFlightGravity);
    if (arrow) arrow->Active = true;
    WeaponMoves::After(this, superHitDurationTime, &Spear::PutBack);
}

void Spear::PutBack() {
    WeaponMoves::ReturnToHand(*this, {startPosition, startRotation});
    superHitActive_ = false;
    if (arrow) arrow->Active = false;
}

}  // namespace MyGame
