/*
 * One sphere is made in Awake and used for every super hit: SuperHit shows it and schedules
 * HideShield for superHitDurationTime later. If the template or the holder is absent in Awake
 * there is no sphere, and a super hit starts the move alone.
 */
#include "game/weapons/InfinityGauntlet.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "game/fighter/Stickman.h"
#include "game/weapons/WeaponMoves.h"

SR_REGISTER_COMPONENT(MyGame::InfinityGauntlet);

namespace MyGame {

void InfinityGauntlet::Awake() {
    Weapon::Awake();
    if (!spherePrefab || !stickman) return;
    engine::Transform* holder = stickman->transform();
    const engine::Vector3 at = holder->position();
    // The sphere is centred on the holder in x and y but takes its z from the template.
    shield =
        engine::Instantiate(spherePrefab.get(), {at.x, at.y, spherePrefab->transform()->localPosition().z},
                            spherePrefab->transform()->localRotation(), holder);
    if (shield) shield->SetActive(false);
}

void InfinityGauntlet::SuperHit() {
    if (!Reloaded() || !StartSuperHit()) return;
    if (!shield) return;
    // The layer is copied at each super hit, before the sphere is shown, so it appears on the side
    // the glove has now.
    shield->SetLayerRecursively(gameObject()->layer());
    shield->SetActive(true);
    WeaponMoves::After(this, superHitDurationTime, &InfinityGauntlet::HideShield);
}

void InfinityGauntlet::HideShield() {
    if (shield) shield->SetActive(false);
}

void InfinityGauntlet::OnDestroy() {
    Weapon::OnDestroy();
    // The sphere lives on the holder; a glove that goes takes it along.
    if (shield) engine::Destroy(shield.get());
}

void InfinityGauntlet::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, spherePrefab);
}

}  // namespace MyGame
