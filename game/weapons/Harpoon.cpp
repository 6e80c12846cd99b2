/*
 * The super hit fires the gun, then picks the projectile up through gun->obj() to give it a layer,
 * a victim and a link back to this harpoon. The hook uses that link to switch attraction on when
 * it strikes, and Update then pulls the holder every frame until obj() is null.
 */
#include "game/weapons/Harpoon.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/Stickman.h"
#include "game/weapons/DamageDealer.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Hook.h"

SR_REGISTER_COMPONENT(MyGame::Harpoon);

namespace MyGame {

void Harpoon::Awake() {
    Weapon::Awake();
    gun = GetComponent<Gun>();
    stickmanBody = stickman ? stickman->GetComponent<engine::Rigidbody2D>() : nullptr;
}

void Harpoon::Update() {
    Weapon::Update();
    engine::GameObject* hook = gun ? gun->obj() : nullptr;
    if (!hook) {
        // Dropping the flag makes the next hook strike something before it can pull.
        attractionEnabled_ = false;
        return;
    }
    if (!attractionEnabled_ || !stickman || !stickmanBody) return;
    dir =
        (engine::Vector2(hook->transform()->position()) - engine::Vector2(stickman->transform()->position()))
            .normalized();
    stickmanBody->AddForce(dir * attractionSpeed);
}

void Harpoon::SuperHit() {
    // The gun is tested last, so a harpoon without one still starts the move but shoots nothing.
    if (!Reloaded() || !StartSuperHit() || !gun) return;
    gun->Fire();
    engine::GameObject* shot = gun->obj();
    if (!shot) return;
    // The hook flies on the grenade layer of the shooter's side and hurts only the other side.
    const std::string& layer = engine::LayerMask::LayerToName(gameObject()->layer());
    const char* hookLayer = layer == "PlayerWeapon"  ? "PlayerGrenade"
                            : layer == "EnemyWeapon" ? "EnemyGrenade"
                                                     : nullptr;
    const char* victims = layer == "PlayerWeapon" ? "Enemy" : layer == "EnemyWeapon" ? "Player" : nullptr;
    // From a weapon on neither side, the hook keeps the layer Gun::Fire left it with and gains no
    // victim.
    if (hookLayer) {
        const int l = engine::LayerMask::NameToLayer(hookLayer);
        if (l >= 0) shot->setLayer(l);
        if (auto* dealer = shot->GetComponent<DamageDealer>())
            if (int v = engine::LayerMask::NameToLayer(victims); v >= 0)
                dealer->LayersToInteract.push_back(v);
    }
    if (auto* hook = shot->GetComponent<Hook>()) {
        hook->Harpoon(this);
        // Hook::Update leaves the rope untouched until this is set.
        hook->ropeStartTransform = ropeStartTransform;
    }
}

void Harpoon::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, ropeStartTransform);
    SR_FIELD(v, attractionSpeed);
}

}  // namespace MyGame
