#pragma once
// Rigidbody2D's Read and Push, inline: the limb solvers push every bone of every fighter on
// every physics step, and out of line each call cost as much again in spilled registers as the
// work inside it. Include this (not Box2D) where they are called; the definitions stay in the
// engine, written with Box2D's own inline body calls, so they give what the single calls give.
#include <box2d/b2_body.h>

#include "engine/physics/Rigidbody2D.h"

namespace engine {

inline Rigidbody2D::Motion Rigidbody2D::Read(Vector2 localPoint) const {
    if (!body_) return {GetRelativePoint(localPoint), velocity_, rotation(), angularVelocity_};
    const b2Vec2 p = body_->GetWorldPoint(b2Vec2(localPoint.x, localPoint.y));
    const b2Vec2& v = body_->GetLinearVelocity();
    return {{p.x, p.y}, {v.x, v.y}, body_->GetAngle() * Rad2Deg, body_->GetAngularVelocity() * Rad2Deg};
}

inline void Rigidbody2D::Push(float torque, Vector2 impulse, Vector2 force) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ApplyTorque(torque * Deg2Rad, true);
    body_->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
    body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

inline void Rigidbody2D::Push(Vector2 impulse, Vector2 force) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
    body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

}  // namespace engine
