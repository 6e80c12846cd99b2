/*
 * Turns one Gun into a two-colour portal launcher by swapping its projectile template before each
 * super hit. The fired PortalBullet carries a reference back here, stores the portal it opens in
 * the matching colour slot and calls LinkPortals.
 */
#include "game/weapons/PortalGun.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Portal.h"
#include "game/weapons/PortalBullet.h"

SR_REGISTER_COMPONENT(MyGame::PortalGun);

namespace MyGame {

void PortalGun::Awake() {
    Weapon::Awake();
    gun = GetComponent<Gun>();
    if (gun) gun->projectilePrefab = bulletOrangePrefab;
}

void PortalGun::SuperHit() {
    if (!Reloaded() || !StartSuperHit() || !gun) return;
    // The swap comes before the shot: Awake loads orange, so the first super hit fires blue and
    // the second orange. The old portal of the new colour goes at once, before the shot lands.
    if (gun->projectilePrefab.get() == bulletOrangePrefab.get()) {
        gun->projectilePrefab = bulletBluePrefab;
        if (bluePortal) engine::Destroy(bluePortal->gameObject());
    } else {
        gun->projectilePrefab = bulletOrangePrefab;
        if (orangePortal) engine::Destroy(orangePortal->gameObject());
    }
    gun->Fire();
    // The shot carries its gun (set on the copy: two portal guns share the templates).
    if (engine::GameObject* shot = gun->obj())
        if (auto* bullet = shot->GetComponent<PortalBullet>()) bullet->portalGun = this;
}

void PortalGun::LinkPortals() {
    if (!bluePortal || !orangePortal) return;
    bluePortal->portalTarget = orangePortal;
    orangePortal->portalTarget = bluePortal;
}

void PortalGun::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, bulletBluePrefab);
    SR_FIELD(v, bulletOrangePrefab);
}

}  // namespace MyGame
