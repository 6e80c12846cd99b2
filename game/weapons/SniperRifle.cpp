/*
 * Lends its Gun a stronger shot for a single Fire call. Awake saves the gun's plain settings, and
 * SuperHit changes the template and power, fires, and restores both at once, while the laser aim
 * stays on until the move's time is up.
 */
#include "game/weapons/SniperRifle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/weapons/Gun.h"

SR_REGISTER_COMPONENT(MyGame::SniperRifle);

namespace MyGame {

void SniperRifle::Awake() {
    Weapon::Awake();
    gun = GetComponent<Gun>();
    if (gun) {
        defaultShotPrefab = gun->projectilePrefab;
        defaultFirePower = gun->power;
        defaultFireSpeed = gun->speed;
    }
    if (laserAim) laserAim->SetActive(false);
}

void SniperRifle::SuperHit() {
    if (!Reloaded() || !StartSuperHit() || !gun) return;
    // The saved power is multiplied, not the current one, so repeated super hits do not add up: 10
    // with a factor of 2 gives 20 every time.
    gun->power = superShotForceCoef * defaultFirePower;
    if (superShotPrefab) gun->projectilePrefab = superShotPrefab;
    if (laserAim) {
        laserAim->SetActive(true);
        engine::Ref<engine::GameObject> aim = laserAim;
        engine::Tween::DelayedCall(gameObject(), superHitDurationTime, [aim] {
            if (aim) aim->SetActive(false);
        });
    }
    gun->Fire();
    gun->projectilePrefab = defaultShotPrefab;
    gun->power = defaultFirePower;
}

void SniperRifle::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, superShotPrefab);
    SR_FIELD(v, laserAim);
    SR_FIELD(v, superShotForceCoef);
}

}  // namespace MyGame
