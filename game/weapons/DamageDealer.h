#pragma once
// Damage on touch: projectiles, spawned super-hit objects and hazards that hurt a fighter when
// they touch or enter one of its body parts. Touches are filtered by the other object's layer;
// a counted hit (at most one per TimeBetweenHits) damages, pushes and may stun the fighter.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionHandler.h"

namespace engine {
class AudioSource;
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace MyGame {

class Body;

class DamageDealer : public engine::Component, public engine::CollisionHandler {
  public:
    SR_COMPONENT(DamageDealer)

    std::vector<int> LayersToInteract;  // layer numbers; creators may append
    engine::Ref<engine::GameObject> HitParticles;
    float Damage = 5;
    float Force = 100;
    float TimeBetweenHits = 0.4f;
    bool Stun = false;
    float StunDuration = 2;

    // Run-time state.
    Body* bodyPart = nullptr;
    engine::Rigidbody2D* coll_rbody = nullptr;
    engine::AudioSource* audioSource = nullptr;
    // Seconds since the last counted hit, until the first frame it reaches TimeBetweenHits: it
    // stands still from then on (how far past nobody needs) until the next counted hit.
    float hitTimer = 0;

    bool Interacts(int layer) const;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void Hit(engine::Collider2D* collision);
    bool Ready();  // the timer is past TimeBetweenHits: a touch counts
    void Sleep();

    float sleptAt_ = 0;  // when the timer stopped running
};

}  // namespace MyGame
