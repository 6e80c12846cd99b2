/*
 * Turns the object every frame and, through the Travel routine, drives its rigid body from
 * startPosition towards endPosition. Activate sets the direction and starts Travel, which keeps
 * the velocity up until curDistance is 0.5 or less, then stops the body and clears active. Update
 * calls Activate for a selfActive object whenever active is false, which makes it shuttle if
 * returning is also set.
 */
#include "game/level_objects/RotatingObject.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

SR_REGISTER_COMPONENT(MyGame::Objects::RotatingObject);

namespace MyGame::Objects {

using engine::Vector2;
using engine::Vector3;

float RotatingObject::DistanceToEnd() const {
    // In the plane: a z given to endPosition in the level must not keep a leg from ending.
    const Vector3 p = transform()->localPosition();
    return Vector2(endPosition.x - p.x, endPosition.y - p.y).magnitude();
}

void RotatingObject::Start() {
    body = GetComponent<engine::Rigidbody2D>();
    audioComponent = GetComponent<engine::AudioSource>();
    if (audioComponent) audioComponent->setVolume(0.5f);
    startPosition = transform()->localPosition();
    curDistance = DistanceToEnd();
    rotationDirection = clockwise ? -1.0f : 1.0f;
    // Must come last: Activate reads the startPosition and curDistance set above.
    if (selfActive) Activate();
}

void RotatingObject::Update() {
    if (selfActive && !active) Activate();
    const float turn = rotationSpeed * rotationDirection * engine::Time::deltaTime();
    if (body)
        body->setRotation(body->rotation() + turn);
    else
        transform()->Rotate(turn);
}

void RotatingObject::Activate() {
    if (selfActive && active) {
        Deactivate();
        return;
    }
    // Arrived for good (a one-way leg already travelled): nothing to start.
    if (!moving || curDistance <= 0.5f) return;
    // Measured from the leg's start, not from where the object is now, so a restart midway keeps
    // the same velocity.
    direction = endPosition - startPosition;
    if (travel_) StopRoutine(travel_);
    travel_ = StartRoutine(Travel());
}

void RotatingObject::Deactivate() {
    if (travel_) StopRoutine(travel_);
    travel_ = {};
    if (body) body->setVelocity({0, 0});
    active = false;
}

engine::Routine RotatingObject::Travel() {
    while (curDistance > 0.5f) {
        active = true;
        // The velocity is the whole leg times speed: a leg of 10 units at speed 0.5 moves at 5
        // units per second.
        if (body) body->setVelocity(Vector2(direction.x, direction.y) * speed);
        curDistance = DistanceToEnd();
        co_await engine::Wait::Seconds(0.02f);
    }
    if (body) body->setVelocity({0, 0});
    active = false;
    // Swapping the ends makes the distance large again, so the next Activate passes its check and
    // travels back. After a leg from x = 0 to 10 that stops at 9.5, curDistance becomes 9.5.
    // Without returning it stays at 0.5 or less and Activate does nothing more.
    if (returning) {
        std::swap(startPosition, endPosition);
        curDistance = DistanceToEnd();
    }
    travel_ = {};
}

void RotatingObject::OnCollisionEnter2D(const engine::Collision2D&) {
    if (CompareTag("Saw") && audioComponent) audioComponent->Play();
}

void RotatingObject::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, endPosition);
    SR_FIELD(v, speed);
    SR_FIELD(v, rotationSpeed);
    SR_FIELD(v, clockwise);
    SR_FIELD(v, selfActive);
    SR_FIELD(v, moving);
    SR_FIELD(v, returning);
    SR_FIELD(v, startPosition);
    SR_FIELD(v, direction);
    SR_FIELD(v, curDistance);
    SR_FIELD(v, rotationDirection);
    SR_FIELD(v, active);
    SR_FIELD(v, body);
    SR_FIELD(v, audioComponent);
}

}  // namespace MyGame::Objects
