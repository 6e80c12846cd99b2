#include "game/weapons/Spear.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/weapons/Arrow.h"

SR_REGISTER_COMPONENT(MyGame::Spear);

namespace MyGame {

void Spear::Awake() {
    PutBackWeapon::Awake();
    arrow = GetComponent<Arrow>();
    if (arrow) arrow->Active = false;
}

void Spear::Update() {
    // Nose first while it flies: the arrow steers it, so no spin on top.
    if (arrow && arrow->Active) {
        Weapon::Update();
        return;
    }
    PutBackWeapon::Update();
}

void Spear::SuperHit() {
    if (!Reloaded() || !StartSuperHit()) return;
    Throw(kFlightGravity);
    if (arrow) arrow->Active = true;
    WeaponMoves::After(this, superHitDurationTime, &Spear::PutBack);
}

void Spear::PutBack() {
    BackInHand();
    superHitActive_ = false;
    if (arrow) arrow->Active = false;
}

}  // namespace MyGame
