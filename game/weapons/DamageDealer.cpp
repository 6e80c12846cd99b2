#include "game/weapons/DamageDealer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/Body.h"
#include "game/fighter/Stickman.h"
#include "game/weapons/Utils.h"
#include "game/weapons/WeaponSound.h"

SR_REGISTER_COMPONENT(MyGame::DamageDealer);

namespace MyGame {

bool DamageDealer::Interacts(int layer) const {
    return std::find(LayersToInteract.begin(), LayersToInteract.end(), layer) != LayersToInteract.end();
}

void DamageDealer::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    hitTimer = TimeBetweenHits;  // the first touch counts
}

void DamageDealer::Sleep() {
    sleptAt_ = engine::Time::time();
    SleepFrameCalls();
}

// The timer only runs between a counted hit and the next touch that may count: once it is past
// TimeBetweenHits nothing reads how far past, and the frames pass the dealer by (most live
// shots never hit anything) until a hit starts it again.
void DamageDealer::Update() {
    hitTimer += engine::Time::deltaTime();
    if (hitTimer >= TimeBetweenHits) Sleep();
}

bool DamageDealer::Ready() {
    if (hitTimer >= TimeBetweenHits) return true;
    if (!frameCallsSleeping()) return false;
    // The gap was made longer while the timer stood still: count the time it stood, and run it
    // again if that is not enough.
    hitTimer += engine::Time::time() - sleptAt_;
    WakeFrameCalls();
    return hitTimer >= TimeBetweenHits;
}

void DamageDealer::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Hit(collision.collider);
}

void DamageDealer::OnTriggerEnter2D(engine::Collider2D* other) {
    Hit(other);
}

void DamageDealer::Hit(engine::Collider2D* collision) {
    if (!collision || !isAwake()) return;
    engine::GameObject* other = collision->gameObject();
    if (!Interacts(other->layer())) return;

    engine::Vector2 point = collision->ClosestPoint(transform()->position());
    bodyPart = other->GetComponent<Body>();
    if (HitParticles) {
        const engine::GameObject* fx = HitParticles.get();
        engine::ObjectPool::Spawn(fx, {point.x, point.y, fx->transform()->localPosition().z},
                                  fx->transform()->localRotation());
    }
    if (!bodyPart || !Ready()) return;

    if (audioSource) WeaponSound::PlayOnce(audioSource, audioSource->clip());
    hitTimer = 0;
    WakeFrameCalls();
    MyGame::Stickman* fighter = bodyPart->Stickman();
    if (fighter) fighter->Hit(Damage, gameObject()->name());

    coll_rbody = other->GetComponent<engine::Rigidbody2D>();
    if (coll_rbody)
        if (auto* above = coll_rbody->GetComponentInParent<MyGame::Stickman>())
            if (auto* main = above->GetComponent<engine::Rigidbody2D>())
                Utilities::Utils::AddExplosionForce(main, Force, point, 0);

    if (Stun && fighter) fighter->Stun(StunDuration);
}

void DamageDealer::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, LayersToInteract);
    SR_FIELD(v, HitParticles);
    SR_FIELD(v, Damage);
    SR_FIELD(v, Force);
    SR_FIELD(v, TimeBetweenHits);
    SR_FIELD(v, Stun);
    SR_FIELD(v, StunDuration);
}

}  // namespace MyGame
