/*
 * A super hit picks a template, finds a point beside the holder, makes the block there and tells
 * its DamageDealer whom to hurt. The move has already started by then, so it is spent even when no
 * template is picked.
 */
#include "game/weapons/MinecraftTool.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "game/weapons/DamageDealer.h"
#include "game/weapons/WeaponSpawn.h"

SR_REGISTER_COMPONENT(MyGame::MinecraftTool);

namespace MyGame {

void MinecraftTool::SuperHit() {
    if (!Reloaded() || !StartSuperHit()) return;
    const engine::GameObject* original = WeaponSpawn::Pick(objectsPrefabs);
    if (!original) return;
    const engine::Vector2 at = WeaponSpawn::BesideHolder(*this, 1, minRange, maxRange);
    spawned = WeaponSpawn::At(original, at, original->transform()->localRotation());
    auto* dealer = spawned ? spawned->GetComponent<DamageDealer>() : nullptr;
    if (!dealer) return;
    const int layer = gameObject()->layer();
    // The victim is added to the layers the block already lists, not put in their place. A
    // PlayerWeapon tool adds Enemy, for example.
    if (layer == engine::LayerMask::NameToLayer("PlayerWeapon"))
        dealer->LayersToInteract.push_back(engine::LayerMask::NameToLayer("Enemy"));
    else if (layer == engine::LayerMask::NameToLayer("EnemyWeapon"))
        dealer->LayersToInteract.push_back(engine::LayerMask::NameToLayer("Player"));
}

void MinecraftTool::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, objectsPrefabs);
    SR_FIELD(v, minRange);
    SR_FIELD(v, maxRange);
}

}  // namespace MyGame
