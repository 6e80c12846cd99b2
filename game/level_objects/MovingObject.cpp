/*
 * Steers a body towards one waypoint at a time by setting its velocity in the physics step. Start
 * collects the points, Activate and Deactivate set the flag that FixedUpdate obeys, and
 * FixedUpdate either picks the next point, when near enough, or aims again at the current one.
 * curPoint and reverse hold the trip's progress, so a pause loses nothing.
 */
#include "game/level_objects/MovingObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

SR_REGISTER_COMPONENT(MyGame::MovingObject);

namespace MyGame {

using engine::Vector2;
using engine::Vector3;

void MovingObject::Start() {
    body = GetComponent<engine::Rigidbody2D>();
    const Vector3 p = transform()->localPosition();
    startPosition = {p.x, p.y};
    points.clear();
    if (waypoints)
        for (engine::Transform* child : waypoints->transform()->children())
            points.emplace_back(child->gameObject());
    // Turning back from the last point goes to index count - 2, which is -1 when there is a single
    // point.
    if (returning && points.size() < 2) {
        engine::Log::Warning("MovingObject on '" + gameObject()->name() +
                             "': field returning needs at least two waypoints; it stops at the last");
        returning = false;
    }
    if (points.empty())
        engine::Log::Warning("MovingObject on '" + gameObject()->name() + "': field waypoints has no points");
    if (selfActive) active = true;
}

void MovingObject::Activate() {
    if (selfActive && active)
        Deactivate();
    else
        active = true;
}

void MovingObject::Deactivate() {
    // The body could otherwise drift on at its last velocity, since FixedUpdate no longer sets it.
    if (body) body->setVelocity({0, 0});
    active = false;
}

void MovingObject::FixedUpdate() {
    if (!active) return;
    // Past the end (a finished one-way trip) or without points: nothing to head for.
    if (curPoint < 0 || curPoint >= static_cast<int>(points.size()) ||
        !points[static_cast<size_t>(curPoint)]) {
        Deactivate();
        return;
    }
    const Vector3 here3 = transform()->position();
    const Vector3 there3 = points[static_cast<size_t>(curPoint)]->transform()->position();
    const Vector2 here{here3.x, here3.y}, there{there3.x, there3.y};
    curDistance = (there - here).magnitude();
    if (curDistance <= distanceThreshold) {
        const int count = static_cast<int>(points.size());
        curPoint += reverse ? -1 : 1;
        // With three points and returning on, the index runs 0, 1, 2, then 3 is turned into 1,
        // then 0, then -1 is turned into 1 again.
        if (curPoint >= count) {
            if (returning) {
                reverse = true;
                curPoint = count - 2;
            } else {
                // curPoint stays at count, so a later Activate is undone by the next FixedUpdate.
                Deactivate();
            }
        } else if (curPoint < 0) {
            reverse = false;
            curPoint = 1;
        }
        if (turnAround) {
            Vector3 s = transform()->localScale();
            s.x = -s.x;
            transform()->setLocalScale(s);
        }
        return;
    }
    direction = there - here;
    // Normalizing keeps the pace independent of distance: speed 120 at a step of 1/60 s gives 2
    // units per second.
    if (body) body->setVelocity(direction.normalized() * (speed * engine::Time::fixedDeltaTime()));
}

void MovingObject::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, speed);
    SR_FIELD(v, distanceThreshold);
    SR_FIELD(v, selfActive);
    SR_FIELD(v, returning);
    SR_FIELD(v, turnAround);
    SR_FIELD(v, waypoints);
    SR_FIELD(v, startPosition);
    SR_FIELD(v, direction);
    SR_FIELD(v, curDistance);
    SR_FIELD(v, curPoint);
    SR_FIELD(v, active);
    SR_FIELD(v, body);
    SR_FIELD(v, points);
    SR_FIELD(v, reverse);
}

}  // namespace MyGame
