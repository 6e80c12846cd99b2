#include "game/weapons/Hammer.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Objects.h"
#include "game/weapons/PooledShot.h"
#include "game/weapons/WeaponSpawn.h"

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
    shockWave = WeaponSpawn::Launch(*this, shockwavePrefab.get(), forceCoef);  // from the pool
}

void Hammer::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, shockwavePrefab);
    SR_FIELD(v, forceCoef);
}

}  // namespace MyGame
