/*
 * Reverses and strengthens a force field for the length of the super hit. Awake records the
 * field's normal angle and magnitude, SuperHit overrides them and starts a timer, and EndPush
 * restores them. The two particle effects are switched together with the field.
 */
#include "game/weapons/GravityCannon.h"

#include "engine/core/ComponentRegistry.h"
#include "game/weapons/WeaponMoves.h"

SR_REGISTER_COMPONENT(MyGame::GravityCannon);

namespace MyGame {

void GravityCannon::Awake() {
    Weapon::Awake();
    if (gravityField) {
        defaultAngle = gravityField->forceAngle;
        defaultMagnitude = gravityField->forceMagnitude;
    }
    // Starts in the attracting state, whatever the template had switched on.
    ShowDirection(false);
}

void GravityCannon::SuperHit() {
    if (!Reloaded() || !StartSuperHit()) return;
    if (gravityField) {
        gravityField->forceAngle = 0;
        // Computed from the stored magnitude, not the current one, so repeated moves do not
        // compound: 10 becomes 30 each time with a multiplier of 3.
        gravityField->forceMagnitude = superHitMagnitudeMultiplier * defaultMagnitude;
    }
    // Hidden since creation, the push effect missed the holder's layering: it joins the
    // weapon's side now, so its blast meets only the other one.
    if (PushFieldParticles) PushFieldParticles->SetLayerRecursively(gameObject()->layer());
    ShowDirection(true);
    WeaponMoves::After(this, superHitDurationTime, &GravityCannon::EndPush);
}

void GravityCannon::EndPush() {
    if (gravityField) {
        gravityField->forceAngle = defaultAngle;
        gravityField->forceMagnitude = defaultMagnitude;
    }
    ShowDirection(false);
}

// The effects are exclusive: showing one hides the other, and either may be unset.
void GravityCannon::ShowDirection(bool push) {
    if (PushFieldParticles) PushFieldParticles->SetActive(push);
    if (AttractFieldParticles) AttractFieldParticles->SetActive(!push);
}

void GravityCannon::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, gravityField);
    SR_FIELD(v, AttractFieldParticles);
    SR_FIELD(v, PushFieldParticles);
    SR_FIELD(v, superHitMagnitudeMultiplier);
}

}  // namespace MyGame
