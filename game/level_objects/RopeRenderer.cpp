/*
 * Awake finds the line and the joint on the same object, Start prepares a line of two points, and
 * Update rewrites both points from the joint's current state. If either component is absent,
 * Update leaves everything alone.
 */
#include "game/level_objects/RopeRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

SR_REGISTER_COMPONENT(MyGame::RopeRenderer);

namespace MyGame {

void RopeRenderer::Awake() {
    line = GetComponent<engine::LineRenderer>();
    joint = GetComponent<engine::DistanceJoint2D>();
}

void RopeRenderer::Start() {
    if (!line) return;
    // Update writes world coordinates, so the line must not apply the object's own transform to
    // them.
    line->useWorldSpace = true;
    line->setPositionCount(2);
}

void RopeRenderer::Update() {
    if (!line || !joint) return;
    const engine::Vector3 p = transform()->position();
    // The anchor is added as it is, without the object's turn or scale: ropes hang from
    // unrotated hooks.
    const engine::Vector2 a = joint->anchor();
    line->SetPosition(0, {p.x + a.x, p.y + a.y, 0});
    const engine::Vector2 c = joint->connectedAnchor();
    const engine::Rigidbody2D* other = joint->connectedBody();
    // The connected anchor is local to the other body when there is one; otherwise it is already a
    // world point.
    const engine::Vector2 end = other ? other->GetRelativePoint(c) : c;
    line->SetPosition(1, {end.x, end.y, 0});
}

void RopeRenderer::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, line);
    SR_FIELD(v, joint);
}

}  // namespace MyGame
