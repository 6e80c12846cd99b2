#pragma once
// An area blast. On Explode (or on touching an object of a listed layer when
// ExplodeOnCollision is set) every listed-layer rigid body within explosionRadius gets one
// fixed impulse away from the centre, struck body parts bleed, and when the same object is a
// weapon (the grenade) each struck part costs its fighter that weapon's Damage. Exploding
// neither disables nor removes the explosive.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionHandler.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace MyGame {

class Weapon;

class Explosive : public engine::Component, public engine::CollisionHandler {
  public:
    SR_COMPONENT(Explosive)

    std::vector<int> LayersToInteract;  // trigger layers and the layers the blast affects
    float explosionPower = 2000;
    float explosionRadius = 5;  // world units; a body exactly at the radius is affected
    engine::Ref<engine::GameObject> explosionPrefab;
    bool ExplodeOnCollision = false;
    std::string explosionSound = "explosion";

    // Run-time state.
    std::vector<engine::Rigidbody2D*> all_rigidbodies;  // gathered by the last blast (reused)
    engine::Rigidbody2D* rbody = nullptr;
    Weapon* weapon = nullptr;
    engine::Event<> Exploded;

    bool Interacts(int layer) const;
    void Explode();

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::Vector2 Centre() const;

    engine::AudioClipPtr explosionClip_;
};

}  // namespace MyGame
