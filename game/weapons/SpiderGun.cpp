/*
 * Fires through its Gun, then marks the fresh shot with the shooter's layer for the object it
 * spawns later.
 */
#include "game/weapons/SpiderGun.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/common/AutoDestructable.h"
#include "game/weapons/Gun.h"

SR_REGISTER_COMPONENT(MyGame::SpiderGun);

namespace MyGame {

void SpiderGun::Awake() {
    Weapon::Awake();
    gun = GetComponent<Gun>();
}

void SpiderGun::SuperHit() {
    if (!Reloaded() || !StartSuperHit() || !gun) return;
    gun->Fire();
    // The layer is written on the fired copy, not the template, so shooters of different sides can
    // share one template.
    engine::GameObject* shot = gun->obj();
    if (!shot) return;
    if (auto* web = shot->GetComponent<Utilities::AutoDestructable>())
        web->ObjectToSpawnLayer = gameObject()->layer();
}

}  // namespace MyGame
