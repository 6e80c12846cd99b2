/*
 * Drives a constant flame and its damage trigger, and lengthens both for the super hit. Awake
 * stores the flame speed and the trigger's pose, SuperHit scales from those stored values, and
 * Shorten writes them back when the timer set by SuperHit runs out. Update keeps the trigger's
 * DamageDealer in step with the weapon.
 */
#include "game/weapons/Flamethrower.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "game/weapons/DamageDealer.h"
#include "game/weapons/WeaponMoves.h"

SR_REGISTER_COMPONENT(MyGame::Flamethrower);

namespace MyGame {

void Flamethrower::Awake() {
    Weapon::Awake();
    if (flame) defaultParticlesSpeed = flame->startSpeed;
    if (damageCollider) {
        const engine::Transform* t = damageCollider->transform();
        startPosition = t->localPosition();
        startScale = t->localScale();
        burner_ = damageCollider->GetComponent<DamageDealer>();
    }
}

void Flamethrower::Start() {
    Weapon::Start();
    // The holder has put the weapon on its side's layer by now: the flame burns the other side.
    if (!flame) return;
    const int own = gameObject()->layer();
    const char* other = nullptr;
    if (own == engine::LayerMask::NameToLayer("PlayerWeapon"))
        other = "Enemy";
    else if (own == engine::LayerMask::NameToLayer("EnemyWeapon"))
        other = "Player";
    // The mask has one bit per layer, so layer 9 gives 512; on neither weapon layer the flame
    // keeps the mask it came with.
    if (other) flame->collisionLayerMask = 1 << engine::LayerMask::NameToLayer(other);
}

void Flamethrower::Update() {
    Weapon::Update();
    // Copied each frame, so a change to the weapon's Damage or Force during play reaches the
    // trigger too.
    if (burner_) {
        burner_->Damage = Damage;
        burner_->Force = Force;
    }
}

void Flamethrower::SuperHit() {
    if (!Reloaded() || !StartSuperHit()) return;
    superHitActive_ = true;
    if (flame) flame->startSpeed = defaultParticlesSpeed * superHitCoef;
    if (damageCollider) {
        engine::Transform* t = damageCollider->transform();
        t->setLocalScale({startScale.x * superHitCoef, startScale.y, startScale.z});
        // Scaling stretches the trigger both ways from its middle, so it is also moved forward.
        // With superHitCoef 3 the shift is 1, which keeps the near edge of a centred trigger one
        // unit long at the nozzle: it spanned -0.5 to 0.5 and now spans -0.5 to 2.5.
        t->setLocalPosition({startPosition.x + (superHitCoef - 1) * 0.5f, startPosition.y, startPosition.z});
        // Comes after both the scale and the position, so the rebuilt collider takes the final
        // pose.
        WeaponMoves::RebuildCollider(damageCollider.get());
    }
    WeaponMoves::After(this, superHitDurationTime, &Flamethrower::Shorten);
}

void Flamethrower::Shorten() {
    if (flame) flame->startSpeed = defaultParticlesSpeed;
    if (damageCollider) {
        engine::Transform* t = damageCollider->transform();
        t->setLocalScale(startScale);
        t->setLocalPosition(startPosition);
        WeaponMoves::RebuildCollider(damageCollider.get());
    }
}

void Flamethrower::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, superHitCoef);
    SR_FIELD(v, flame);
    SR_FIELD(v, damageCollider);
}

}  // namespace MyGame
