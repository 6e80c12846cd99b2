/*
 * Shots whose template has a PooledShot come from the pool, and others are instantiated. Gather
 * finds a copy's parts, Awake notes their starting values, and OnEnable puts those values back on
 * each use after the first. That order matters, because Reset pairs the noted values with the
 * parts by index.
 */
#include "game/weapons/PooledShot.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Objects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/common/AutoDestructable.h"
#include "game/weapons/Arrow.h"
#include "game/weapons/DamageDealer.h"

SR_REGISTER_COMPONENT(MyGame::PooledShot);

namespace MyGame {

engine::GameObject* PooledShot::Make(const engine::GameObject* tpl, engine::Vector3 at, float rotation) {
    if (const auto* pooled = tpl ? tpl->GetComponent<PooledShot>() : nullptr)
        return pooled->likeNew ? engine::ObjectPool::SpawnAsNew(tpl, at, rotation)
                               : engine::ObjectPool::Spawn(tpl, at, rotation);
    // A null template ends up here too.
    return engine::Instantiate(tpl, at, rotation);
}

void PooledShot::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, likeNew);
}

// A copy made ahead sleeps until its first use: its parts are found, and the room to note them
// taken, while it is copied, so that first use takes nothing from the heap.
void PooledShot::OnCopied() {
    Gather();
}

void PooledShot::Gather() {
    gathered_ = true;
    body_ = GetComponent<engine::Rigidbody2D>();
    dealer_ = GetComponent<DamageDealer>();
    life_ = GetComponent<Utilities::AutoDestructable>();
    arrow_ = GetComponent<Arrow>();
    gameObject()->GetComponentsInChildren(shapes_, true);
    gameObject()->GetComponentsInChildren(trails_, true);
    gameObject()->GetComponentsInChildren(particles_, true);
    // Only room is taken here; the values themselves are noted in Awake.
    shapesShown_.reserve(shapes_.size());
    trailsEmitting_.reserve(trails_.size());
    if (dealer_) dealerLayers_.reserve(dealer_->LayersToInteract.size());
}

void PooledShot::Awake() {
    // Copies that went through OnCopied already have their parts; this serves an object that did
    // not.
    if (!gathered_) Gather();
    if (body_) bodyType_ = body_->bodyType();
    for (auto* s : shapes_) shapesShown_.push_back(s->enabled());
    for (auto* t : trails_) trailsEmitting_.push_back(t->emitting);
    if (dealer_) {
        dealerLayers_ = dealer_->LayersToInteract;
        damage_ = dealer_->Damage;
    }
    if (life_) spawnLayer_ = life_->ObjectToSpawnLayer;
    if (arrow_) arrowActive_ = arrow_->Active;
}

void PooledShot::OnEnable() {
    // On the first enabling the copy is still as made, so there is nothing to undo.
    if (reused_) Reset();
    reused_ = true;
}

void PooledShot::Reset() {
    if (body_) {
        // Gun::Fire makes the body Dynamic, and a Hook may leave it Kinematic.
        body_->setBodyType(bodyType_);
        body_->setVelocity({0, 0});
        body_->setAngularVelocity(0);
    }
    for (size_t i = 0; i < shapes_.size(); ++i) shapes_[i]->setEnabled(shapesShown_[i]);
    for (size_t i = 0; i < trails_.size(); ++i) {
        // Old points would otherwise draw a streak from where the last flight ended.
        trails_[i]->Clear();
        trails_[i]->emitting = trailsEmitting_[i];
    }
    if (dealer_) {
        dealer_->hitTimer = dealer_->TimeBetweenHits;  // as its Start left it: the first touch counts
        // Harpoon::SuperHit appends a victim to the shot it fires. Without this, a reused copy
        // that began with one layer would hold two, then three. The comparison skips the copying
        // when nothing was added.
        if (dealer_->LayersToInteract != dealerLayers_) dealer_->LayersToInteract = dealerLayers_;
        // Gun::Fire sets Damage only when the gun has a weapon, so a shot from one without must
        // not keep the last shooter's value.
        dealer_->Damage = damage_;
        dealer_->bodyPart = nullptr;
        dealer_->coll_rbody = nullptr;
    }
    if (life_) {
        life_->Restart();
        life_->ObjectToSpawnLayer = spawnLayer_;
    }
    if (arrow_) arrow_->Active = arrowActive_;
    for (auto* ps : particles_) ps->Restart();
}

}  // namespace MyGame
