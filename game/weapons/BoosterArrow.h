#pragma once
// One arrow of the arrows booster (the bow shoots plain Arrows, which only steer). It flies
// nose first; the DamageDealer on the same object does the hurting. Whatever it meets ends the
// flight: in the ground or another static thing it sticks and fades out a moment later; off a
// fighter or a loose body it drops and fades at once. It removes itself when faded, or after
// maxLifetime if it never lands.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/CollisionHandler.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class ShapeRenderer;
class TrailRenderer;
}  // namespace engine

namespace MyGame {

class BoosterArrow : public engine::Component, public engine::CollisionHandler {
  public:
    SR_COMPONENT(BoosterArrow)

    enum class State { Flying, Stuck, Dropped };

    float stuckTime = 1.2f;   // seconds in the ground before fading
    float fadeTime = 0.5f;    // seconds of fading
    float maxLifetime = 6;    // an arrow that never lands is removed after this
    float sinkDepth = 0.18f;  // how far the head goes into what it sticks in

    State state() const { return state_; }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void Land(bool stick);
    void SetAlpha(float factor);

    engine::Rigidbody2D* body_ = nullptr;
    engine::Collider2D* collider_ = nullptr;
    engine::TrailRenderer* trail_ = nullptr;
    std::vector<engine::ShapeRenderer*> shapes_;  // of this arrow's own tree
    std::vector<float> baseAlpha_;
    engine::Vector2 nose_{0, -1};  // flight direction at the last step
    State state_ = State::Flying;
    float age_ = 0;
    float landedAge_ = 0;
};

}  // namespace MyGame
