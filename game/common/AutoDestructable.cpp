/*
 * Ends an object's life either by time, in Update, or by a contact, through SpawnAndDestroy. Both
 * paths set destroyed_ and release the object at the end of the frame, so the first one wins. A
 * pooled copy needs Restart before its next life, because destroyed_ stays set until then.
 */
#include "game/common/AutoDestructable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"

SR_REGISTER_COMPONENT(Utilities::AutoDestructable);

namespace Utilities {

void AutoDestructable::Awake() {
    // Update advances timer itself, so the start value is kept for Restart: 0.4 with a lifeTime of
    // 1 leaves about 0.6 seconds.
    startTimer_ = timer;
}

void AutoDestructable::Restart() {
    timer = startTimer_;
    destroyed_ = false;
}

void AutoDestructable::Update() {
    if (destroyed_ || std::isinf(lifeTime)) return;
    timer += engine::Time::deltaTime();
    if (timer > lifeTime) {
        destroyed_ = true;
        engine::ObjectPool::ReleaseAtEndOfFrame(gameObject());
    }
}

void AutoDestructable::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!destroyOnCollision || !collision.gameObject) return;
    const int layer = collision.gameObject->layer();
    if (std::find(LayersToInteract.begin(), LayersToInteract.end(), layer) != LayersToInteract.end())
        SpawnAndDestroy();
}

void AutoDestructable::OnTriggerEnter2D(engine::Collider2D*) {
    // Unlike a collision, a trigger is not compared with LayersToInteract.
    if (destroyOnTrigger) SpawnAndDestroy();
}

void AutoDestructable::SpawnAndDestroy() {
    // The release waits for the end of the frame, so a second contact before then would spawn
    // another object.
    if (destroyed_) return;
    destroyed_ = true;
    if (objectToSpawn) {
        const engine::Transform* t = transform();
        engine::GameObject* made = engine::Instantiate(objectToSpawn.get(), t->position(), t->rotation());
        if (made) made->setLayer(ObjectToSpawnLayer);
    }
    engine::ObjectPool::ReleaseAtEndOfFrame(gameObject());
}

void AutoDestructable::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, objectToSpawn);
    SR_FIELD(v, ObjectToSpawnLayer);
    SR_FIELD(v, lifeTime);
    SR_FIELD(v, destroyOnCollision);
    SR_FIELD(v, destroyOnTrigger);
    SR_FIELD(v, LayersToInteract);
    SR_FIELD(v, timer);
}

}  // namespace Utilities
