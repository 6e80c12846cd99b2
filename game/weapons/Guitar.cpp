#include "game/weapons/Guitar.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/Stickman.h"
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
    engine::GameObject* note =
        WeaponSpawn::At(original, at, original->transform()->localRotation(), gameObject()->layer());
    lastNote = note;
    const Ragdoll* ragdoll = stickman ? stickman->ragdoll() : nullptr;
    if (!note || !ragdoll) return;
    // The note in the holder's colour, each part keeping its own transparency.
    const engine::Color tint = ragdoll->bodyColor;
    for (auto* shape : note->GetComponentsInChildren<engine::ShapeRenderer>(true))
        shape->color = Tinted(tint, shape->color.a);
    for (auto* trail : note->GetComponentsInChildren<engine::TrailRenderer>(true)) {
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
