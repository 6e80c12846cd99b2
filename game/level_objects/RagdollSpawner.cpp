/*
 * Spawns a pooled figure at a child transform, sets its side and fixes its hands to the bar.
 * SpawnRagdoll sets up the figure first, then HangFromBar poses it with SwingArm, and only then
 * are the grab joints enabled. hasStick blocks a second spawn until DeleteRagdoll lets the figure
 * go. stickmen is a snapshot of the scene's ragdolls, taken at Start before the automatic spawn
 * and again at each release.
 */
#include "game/level_objects/RagdollSpawner.h"

#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/fighter/Stickman.h"

SR_REGISTER_COMPONENT(MyGame::Objects::RagdollSpawner);

namespace MyGame::Objects {

void RagdollSpawner::CollectRagdolls() {
    stickmen.clear();
    for (Ragdoll* r : engine::FindObjectsOfType<Ragdoll>()) stickmen.emplace_back(r);
}

void RagdollSpawner::Start() {
    CollectRagdolls();
    if (transform()->childCount() > 0) spawnPos = transform()->GetChild(0);
    if (autoSpawn) SpawnRagdoll();
}

void RagdollSpawner::SpawnRagdoll() {
    if (hasStick) return;
    if (!ragdollPrefab || !spawnPos) {
        engine::Log::Warning("RagdollSpawner on '" + gameObject()->name() +
                             "': needs field ragdollPrefab and a first child to hang it at");
        return;
    }
    engine::GameObject* made = engine::ObjectPool::Spawn(ragdollPrefab.get(), spawnPos->position(),
                                                         spawnPos->rotation(), spawnPos.get());
    // hasStick is still false here, so a failed spawn can be tried again.
    if (!made) return;
    ragdoll = made;
    if (unarmed)
        if (auto* s = made->GetComponentInChildren<Stickman>()) s->Unarmed = true;  // before its Start
    if (!side.empty()) {
        made->setTag(side);
        // A side without a layer of that name gives a negative number; the figure then has the tag
        // but keeps its layers.
        if (const int layer = engine::LayerMask::NameToLayer(side); layer >= 0)
            made->SetLayerRecursively(layer);
    }
    if (auto* r = made->GetComponentInChildren<Ragdoll>()) {
        // The hands' grab joints are off in a fighter: on, they pin the hands to the bar where
        // they are, so the arms go up and the hands onto the bar first.
        if (bar) HangFromBar(*made, *r);
        for (engine::FixedJoint2D* j : {r->stickArmLeft.get(), r->stickArmRight.get()})
            if (j) {
                j->setFrequency(GripFrequency);
                j->setDampingRatio(GripDamping);
                j->setConnectedBody(bar.get());
                j->setEnabled(true);
            }
    }
    hasStick = true;
}

namespace {

// Turns a whole arm (upper arm, forearm, fist) about its shoulder hinge.
void SwingArm(engine::FixedJoint2D& grab, float degrees) {
    // The grab joint's object must be a direct child of the upper arm, and the upper arm must
    // carry the hinge; otherwise the arm stays as it is.
    engine::Transform* upper = grab.transform()->parent();
    auto* shoulder = upper ? upper->gameObject()->GetComponent<engine::HingeJoint2D>() : nullptr;
    if (!shoulder) return;
    const engine::Vector2 pivot = upper->TransformPoint(shoulder->anchor());
    std::vector<engine::Rigidbody2D*> parts =
        upper->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>();
    // Poses taken before any moves: a part's move drags its children's transforms along.
    std::vector<std::pair<engine::Vector2, float>> poses;
    for (engine::Rigidbody2D* b : parts) poses.emplace_back(b->position(), b->rotation());
    for (size_t i = 0; i < parts.size(); ++i) {
        // At 180 degrees a part one unit below the shoulder ends one unit above it.
        parts[i]->setPosition(pivot + (poses[i].first - pivot).Rotated(degrees));
        parts[i]->setRotation(poses[i].second + degrees);
    }
}

}  // namespace

void RagdollSpawner::HangFromBar(engine::GameObject& figure, Ragdoll& r) {
    engine::FixedJoint2D* grabs[] = {r.stickArmLeft.get(), r.stickArmRight.get()};
    if (!grabs[0] || !grabs[1]) return;
    // Arms straight up, a little apart, so the two hands hold the bar side by side.
    SwingArm(*grabs[0], 180 - ArmSpread);
    // For arms that hang straight down, a spread of 10 would give turns of 170 and 190, leaving
    // the arms 20 degrees apart.
    SwingArm(*grabs[1], 180 + ArmSpread);
    engine::Vector2 grip;
    // Half of each anchor adds up to their midpoint: x = 1 and x = 3 give 2. It is measured after
    // the swings, because they move the hands.
    for (engine::FixedJoint2D* g : grabs) grip += g->transform()->TransformPoint(g->anchor()) * 0.5f;
    const engine::Vector2 shift = engine::Vector2(bar->transform()->position()) - grip;
    std::vector<engine::Rigidbody2D*> parts = figure.GetComponentsInChildren<engine::Rigidbody2D>();
    std::vector<engine::Vector2> at;
    for (engine::Rigidbody2D* b : parts) at.push_back(b->position());
    for (size_t i = 0; i < parts.size(); ++i) {
        parts[i]->setPosition(at[i] + shift);
        // The figure starts at rest, whatever motion its bodies had before the move.
        parts[i]->setVelocity({});
        parts[i]->setAngularVelocity(0);
    }
}

void RagdollSpawner::DeleteRagdoll() {
    // Letting go doesn't destroy the figure: it leaves the spawner's tree and stays in the scene.
    if (ragdoll) ragdoll->transform()->SetParent(nullptr, true);
    hasStick = false;
    CollectRagdolls();
}

void RagdollSpawner::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, ragdollPrefab);
    SR_FIELD(v, autoSpawn);
    SR_FIELD(v, bar);
    SR_FIELD(v, spawnPos);
    SR_FIELD(v, hasStick);
    SR_FIELD(v, side);
    SR_FIELD(v, unarmed);
    SR_FIELD(v, ragdoll);
    SR_FIELD(v, stickmen);
}

}  // namespace MyGame::Objects
