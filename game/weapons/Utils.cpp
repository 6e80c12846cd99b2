/*
 * Stateless helpers for the weapon code: a physics push, point and visibility queries through a
 * camera, angle and float arithmetic, and a hinge setting. None of them keeps anything between
 * calls. Those that take pointers return early on null, so callers such as Weapon can pass on a
 * body they may not have found.
 */
#include "game/weapons/Utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRaycaster.h"

namespace Utilities {

using engine::Vector2;

void Utils::AddExplosionForce(engine::Rigidbody2D* body, float expForce, Vector2 expPosition,
                              float /*expRadius*/) {
    if (!body) return;
    // Only the direction is kept, not the distance. A body at (3, 4) hit from (0, 0) with expForce
    // 100 gets direction (0.6, 0.8), so an impulse of (60, 80) and a torque of 60.
    Vector2 d = (body->position() - expPosition).normalized();
    body->AddForce(d * expForce, engine::ForceMode2D::Impulse);
    body->AddTorque(d.x * expForce, engine::ForceMode2D::Impulse);
}

engine::RaycastHit2D Utils::GetWorldPoint(Vector2 screenPoint, int mask) {
    engine::RaycastHit2D hit;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return hit;
    Vector2 world = camera->ScreenToWorldPoint(screenPoint);
    engine::Collider2D* c = engine::Physics2D::OverlapPoint(world, mask);
    if (!c) return hit;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    // A collider that belongs to a body reports the body's transform, so a hit on a child shape
    // leads to the whole object.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
    hit.point = world;
    hit.centroid = world;
    hit.normal = {0, 0};
    hit.distance = std::fabs(c->transform()->position().z - camera->transform()->position().z);
    return hit;
}

float Utils::AngleBetweenVector2(Vector2 vec1, Vector2 vec2) {
    Vector2 diff = vec2 - vec1;
    float m = diff.magnitude();
    if (m <= 0) return 0;
    // Rounding can carry the ratio just past 1, where acos would give NaN.
    float cosine = std::clamp(diff.x / m, -1.0f, 1.0f);
    float angle = std::acos(cosine) * engine::Rad2Deg;
    // acos covers only 0 to 180, so the sign comes from y: a difference of (0, -2) gives 90,
    // returned as -90.
    return vec2.y < vec1.y ? -angle : angle;
}

bool Utils::IsPointerOverUIObject(Vector2 inputPos) {
    return engine::UIRaycaster::IsOverUI(inputPos);
}

bool Utils::FastApproximately(float a, float b, float threshold) {
    float diff = std::fabs(a - b);
    if (threshold > 0) return threshold >= diff;
    float scale = std::max(std::fabs(a), std::fabs(b));
    // The tiny floor lets two zeros match, as the strict comparison would fail against a tolerance
    // of 0.
    return diff < std::max(0.000001f * scale, std::numeric_limits<float>::denorm_min() * 8);
}

void Utils::SetLimitAngles(engine::HingeJoint2D* joint, bool invert) {
    if (!joint) return;
    engine::JointAngleLimits2D limits = joint->limits();
    if (invert) {
        limits.min = -std::fabs(limits.min);
        limits.max = -std::fabs(limits.max);
    }
    joint->setLimits(limits);
}

bool Utils::IsVisibleToCamera(const engine::GameObject* object, const engine::Camera* camera) {
    if (!object || !camera) return false;
    engine::Vector3 p = object->transform()->position();
    Vector2 vp = camera->WorldToViewportPoint({p.x, p.y});
    float depth = p.z - camera->transform()->position().z;
    // Only the object's position is tested, not its extent, and the view's edges count as inside.
    return vp.x >= 0 && vp.x <= 1 && vp.y >= 0 && vp.y <= 1 && depth >= 0;
}

}  // namespace Utilities
