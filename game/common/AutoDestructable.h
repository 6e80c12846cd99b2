#pragma once
// An object that destroys itself: after lifeTime seconds (without leaving anything behind), or
// when it touches an object of a listed layer or enters a trigger, leaving objectToSpawn (a blast,
// a web) on ObjectToSpawnLayer. Projectiles, sparks and debris of weapons and levels use it.
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionHandler.h"

namespace Utilities {

class AutoDestructable : public engine::Component, public engine::CollisionHandler {
  public:
    SR_COMPONENT(AutoDestructable)

    engine::Ref<engine::GameObject> objectToSpawn;  // template made on a contact; may be none
    int ObjectToSpawnLayer = 0;
    float lifeTime = 1;  // seconds; positive infinity: no time limit
    bool destroyOnCollision = false;
    bool destroyOnTrigger = false;
    std::vector<int> LayersToInteract;
    float timer = 0;

    // As a new copy: the whole life ahead, not gone yet (a pooled copy taken again).
    void Restart();
    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void SpawnAndDestroy();
    bool destroyed_ = false;  // the copy goes at the end of the frame; go only once
    float startTimer_ = 0;    // the timer a new copy starts from
};

}  // namespace Utilities
