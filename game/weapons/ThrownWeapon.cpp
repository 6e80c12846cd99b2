/*
 * Gives thrown weapons their shared flight: Throw takes the direction, frees the weapon from the
 * hand and pushes it once, and Update spins it while the super hit lasts.
 */
#include "game/weapons/ThrownWeapon.h"

#include "engine/physics/Rigidbody2D.h"

namespace MyGame {

void ThrownWeapon::Update() {
    Weapon::Update();
    if (superHitActive()) WeaponMoves::Spin(*this, torqueCoef);
}

void ThrownWeapon::Throw(float gravityScale) {
    dir = WeaponMoves::HolderAxes(*this);
    WeaponMoves::LeaveHand(*this);
    if (!rbody) return;
    rbody->setGravityScale(gravityScale);
    // An impulse acts at once and is divided by mass, so a heavier weapon leaves more slowly.
    rbody->AddForce(dir * (Force * shotCoef), engine::ForceMode2D::Impulse);
}

void ThrownWeapon::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, shotCoef);
    SR_FIELD(v, torqueCoef);
}

}  // namespace MyGame
