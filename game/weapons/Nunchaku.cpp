/*
 * Damage values flow from the held stick to the swinging one each frame, after the base update so
 * that changes made there count at once. The super hit lengthens the chain, and TakeIn shortens it
 * again after superHitDurationTime.
 */
#include "game/weapons/Nunchaku.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/DistanceJoint2D.h"
#include "game/weapons/DamageDealer.h"
#include "game/weapons/WeaponMoves.h"

SR_REGISTER_COMPONENT(MyGame::Nunchaku);

namespace MyGame {

void Nunchaku::Awake() {
    Weapon::Awake();
    chain = GetComponentInChildren<engine::DistanceJoint2D>(true);
    if (chain) startLength = chain->distance();
    // The damage component is sought on the joint's own object, so the joint has to sit on the
    // free stick.
    swinging_ = chain ? chain->GetComponent<DamageDealer>() : nullptr;
}

void Nunchaku::Update() {
    Weapon::Update();
    // The free stick strikes as hard as the weapon does, super hit included.
    if (swinging_) {
        swinging_->Damage = Damage;
        swinging_->Force = Force;
        swinging_->TimeBetweenHits = TimeBetweenHits;
    }
}

void Nunchaku::SuperHit() {
    if (!Reloaded() || !StartSuperHit()) return;
    superHitActive_ = true;
    if (!chain) return;
    startLength = chain->distance();
    // A length of 1.5 with ropeLengthCoef 2 becomes 3, and TakeIn returns it to 1.5.
    chain->setDistance(startLength * ropeLengthCoef);
    WeaponMoves::After(this, superHitDurationTime, &Nunchaku::TakeIn);
}

void Nunchaku::TakeIn() {
    if (chain) chain->setDistance(startLength);
}

void Nunchaku::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, ropeLengthCoef);
}

}  // namespace MyGame
