#include "game/level_objects/RagdollSpawner.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/FixedJoint2D.h"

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
    if (!made) return;
    ragdoll = made;
    if (!side.empty()) {
        made->setTag(side);
        if (const int layer = engine::LayerMask::NameToLayer(side); layer >= 0)
            made->SetLayerRecursively(layer);
    }
    if (auto* r = made->GetComponentInChildren<Ragdoll>()) {
        // The hands' grab joints are off in a fighter: on, they pin the hands to the bar.
        for (engine::FixedJoint2D* j : {r->stickArmLeft.get(), r->stickArmRight.get()})
            if (j) {
                j->setConnectedBody(bar.get());
                j->setEnabled(true);
            }
    }
    hasStick = true;
}

void RagdollSpawner::DeleteRagdoll() {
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
    SR_FIELD(v, ragdoll);
    SR_FIELD(v, stickmen);
}

}  // namespace MyGame::Objects
