#include "game/weapons/Guitar.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/Stickman.h"
#include "game/weapons/PooledShot.h"
#include "game/weapons/WeaponSpawn.h"

SR_REGISTER_COMPONENT(MyGame::Guitar);

namespace MyGame {

namespace {
engine::Color Tinted(engine::Color tint, float alpha) {
    return {tint.r, tint.g, tint.b, alpha};
}
}  // namespace

void Guitar::Awake() {
    Weapon::Awake();
    spawnTimer = timeBetweenSpawn;
}

void Guitar::Start() {
    Weapon::Start();
    // A note lives as long as a super hit lasts, so one move may keep all of its notes out at once;
    // any one template may be picked for each of them. Guitars with the same note share its copies.
    const int perMove = static_cast<int>(superHitDurationTime / std::max(timeBetweenSpawn, 1e-3f)) + 1;
    for (const auto& note : notesPrefabs) {
        const engine::GameObject* tpl = note.get();
        if (!tpl || !tpl->GetComponent<PooledShot>()) continue;
        int guitars = 0;
        for (const Guitar* g : engine::FindObjectsOfType<Guitar>())
            if (std::any_of(g->notesPrefabs.begin(), g->notesPrefabs.end(),
                            [tpl](const auto& n) { return n.get() == tpl; }))
                ++guitars;
        engine::ObjectPool::Prewarm(tpl, perMove * std::max(guitars, 1));
    }
}

void Guitar::Update() {
    Weapon::Update();
    spawnTimer += engine::Time::deltaTime();
    if (!superHitActive() || spawnTimer < timeBetweenSpawn) return;
    spawnTimer = 0;
    SpawnNote();
}

void Guitar::SpawnNote() {
    const engine::GameObject* original = WeaponSpawn::Pick(notesPrefabs);
    if (!original) return;
    const engine::Vector2 at = WeaponSpawn::BesideHolder(*this, 1.5f, minRange, maxRange);
    // From the pool: a note goes back when its life ends.
    engine::GameObject* note =
        WeaponSpawn::At(original, at, original->transform()->localRotation(), gameObject()->layer());
    lastNote = note;
    const Ragdoll* ragdoll = stickman ? stickman->ragdoll() : nullptr;
    if (!note || !ragdoll) return;
    // The note in the holder's colour, each part keeping its own transparency.
    const engine::Color tint = ragdoll->bodyColor;
    shapes_.clear();
    note->GetComponentsInChildren(shapes_, true);
    for (auto* shape : shapes_) shape->color = Tinted(tint, shape->color.a);
    trails_.clear();
    note->GetComponentsInChildren(trails_, true);
    for (auto* trail : trails_) {
        trail->startColor = Tinted(tint, trail->startColor.a);
        trail->endColor = Tinted(tint, trail->endColor.a);
    }
}

void Guitar::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, notesPrefabs);
    SR_FIELD(v, timeBetweenSpawn);
    SR_FIELD(v, minRange);
    SR_FIELD(v, maxRange);
}

}  // namespace MyGame
