#include "game/weapons/Hammer.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/weapons/PooledShot.h"

SR_REGISTER_COMPONENT(MyGame::Hammer);

namespace MyGame {

namespace {
// A shockwave is over well before the next super hit: one each, and one to spare.
constexpr int kShockwavesPerHammer = 2;
}  // namespace

void Hammer::Start() {
    Weapon::Start();
    const engine::GameObject* tpl = shockwavePrefab.get();
    if (!tpl || !tpl->GetComponent<PooledShot>()) return;
    int hammers = 0;  // hammers with the same shockwave share its copies
    for (const Hammer* h : engine::FindObjectsOfType<Hammer>())
        if (h->shockwavePrefab.get() == tpl) ++hammers;
    engine::ObjectPool::Prewarm(tpl, kShockwavesPerHammer * std::max(hammers, 1));
}

void Hammer::SuperHit() {
    if (!Reloaded() || !StartSuperHit()) return;
    // Pushed along its own up as WeaponSpawn::Launch pushes a copy, but taken from the pool.
    const engine::Transform* t = transform();
    const engine::GameObject* tpl = shockwavePrefab.get();
    engine::GameObject* wave =
        tpl ? PooledShot::Make(tpl, {t->position().x, t->position().y, tpl->transform()->localPosition().z},
                               t->rotation())
            : nullptr;
    shockWave = wave;
    if (!wave) return;
    wave->SetLayerRecursively(gameObject()->layer());
    if (auto* body = wave->GetComponent<engine::Rigidbody2D>())
        body->AddForce(wave->transform()->up() * forceCoef, engine::ForceMode2D::Impulse);
}

void Hammer::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, shockwavePrefab);
    SR_FIELD(v, forceCoef);
}

}  // namespace MyGame
