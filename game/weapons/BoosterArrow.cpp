/*
 * Runs one arrow through flight, landing and fade. FixedUpdate steers it and remembers its
 * heading, the first collision calls Land, which fixes the state and the landing time, and Update
 * then counts from that time to fade and remove it. Once the arrow has left Flying, later contacts
 * are ignored.
 */
#include "game/weapons/BoosterArrow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/fighter/Body.h"

SR_REGISTER_COMPONENT(MyGame::BoosterArrow);

namespace MyGame {

void BoosterArrow::Awake() {
    body_ = GetComponent<engine::Rigidbody2D>();
    collider_ = GetComponent<engine::Collider2D>();
    trail_ = GetComponentInChildren<engine::TrailRenderer>(true);
    shapes_ = gameObject()->GetComponentsInChildren<engine::ShapeRenderer>(true);
    // Kept index for index with shapes_, so that a fade scales each shape's own starting alpha.
    baseAlpha_.clear();
    for (engine::ShapeRenderer* s : shapes_) baseAlpha_.push_back(s->alpha());
    state_ = State::Flying;
    age_ = landedAge_ = 0;
}

void BoosterArrow::FixedUpdate() {
    // Nose first along the flight, as a fletched arrow flies.
    if (state_ != State::Flying || !body_) return;
    engine::Vector2 v = body_->velocity();
    // At near-zero speed the direction is meaningless, so the last good heading stays in nose_ for
    // Land to use.
    if (v.sqrMagnitude() < 1e-4f) return;
    nose_ = v.normalized();
    body_->setRotation(std::atan2(v.y, v.x) * engine::Rad2Deg);
    body_->setAngularVelocity(0);
}

void BoosterArrow::Update() {
    age_ += engine::Time::deltaTime();
    if (state_ == State::Flying) {
        if (age_ >= maxLifetime) engine::Destroy(gameObject());
        return;
    }
    const float hold = state_ == State::Stuck ? stuckTime : 0.0f;
    // Time since fading began. With the defaults, an arrow stuck at age 1.0 starts to fade at 2.2
    // and is gone at 2.7; a dropped one fades from 1.0 to 1.5.
    const float t = age_ - landedAge_ - hold;
    if (t <= 0) return;
    SetAlpha(fadeTime > 0 ? std::max(0.0f, 1 - t / fadeTime) : 0.0f);
    if (t >= fadeTime) engine::Destroy(gameObject());
}

void BoosterArrow::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (state_ != State::Flying) return;
    const engine::GameObject* other = collision.gameObject;
    const bool fighterPart = other && other->GetComponent<Body>();
    // A collider without a rigid body counts as fixed, and so does a kinematic body. A fighter's
    // part is ruled out separately, whatever its body type.
    const bool fixedThing =
        !collision.rigidbody || collision.rigidbody->bodyType() != engine::RigidbodyType2D::Dynamic;
    Land(fixedThing && !fighterPart);
}

void BoosterArrow::Land(bool stick) {
    state_ = stick ? State::Stuck : State::Dropped;
    landedAge_ = age_;
    if (trail_) trail_->emitting = false;
    // Out of play from now on: it pushes, trips and hurts nobody.
    if (collider_) collider_->setEnabled(false);
    if (body_ && stick) {
        body_->setVelocity({0, 0});
        body_->setAngularVelocity(0);
        // The head sinks in along the flight instead of resting where the contact left it.
        body_->setRotation(std::atan2(nose_.y, nose_.x) * engine::Rad2Deg);
        // Uses the heading from before the impact, since the collision may already have changed
        // the velocity.
        body_->setPosition(body_->position() + nose_ * sinkDepth);
        body_->setBodyType(engine::RigidbodyType2D::Static);
    }
}

void BoosterArrow::SetAlpha(float factor) {
    for (size_t i = 0; i < shapes_.size(); ++i) shapes_[i]->setAlpha(baseAlpha_[i] * factor);
}

void BoosterArrow::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, stuckTime);
    SR_FIELD(v, fadeTime);
    SR_FIELD(v, maxLifetime);
    SR_FIELD(v, sinkDepth);
}

}  // namespace MyGame
