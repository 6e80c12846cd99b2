/*
 * Moves and zooms the camera once per frame, after the frame's ordinary updates. SetActive(true)
 * snapshots the fighters, and from then on LateUpdate derives a look-ahead from the target's lead
 * over the camera, damps the position towards it and eases the zoom towards a size based on the
 * fighters' spread. Velocity, look-ahead and last position carry over between frames, so the
 * motion depends on its own history.
 */
#include "game/camera/Camera2DFollow.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/camera/SmoothDampVector3.h"
#include "game/core/GameDataManager.h"
#include "game/core/ServiceLocator.h"
#include "game/fighter/Stickman.h"

SR_REGISTER_COMPONENT(MyGame::Camera2DFollow);

namespace MyGame {

using engine::Vector2;
using engine::Vector3;

namespace {
// Steps at most maxDelta and lands exactly on the target instead of passing it. The zero test
// keeps a negative maxDelta from leading to a division by zero.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 d = target - current;
    const float length = d.magnitude();
    if (length <= maxDelta || length == 0) return target;
    return current + d * (maxDelta / length);
}

// Lower limit first, then the upper one; never undefined when the limits cross (the match may
// raise minOrthoSize above a campaign's maxOrthoSize).
float ClampSize(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
}  // namespace

void Camera2DFollow::Awake() {
    cam = GetComponent<engine::Camera>();
    m_LastTargetPosition = transform()->position();
    // The starting depth is kept for good, so following moves the camera only in x and y.
    m_OffsetZ = transform()->position().z;
}

void Camera2DFollow::SetActive(bool value) {
    if (value) {
        stickmen.clear();
        // Fighters that appear later do not affect the zoom until this is called again. The plain
        // Active setter flips the flag without taking a snapshot.
        for (Stickman* s : engine::FindObjectsOfType<Stickman>()) stickmen.emplace_back(s);
        if (target_) targetRBody_ = target_->GetComponent<engine::Rigidbody2D>();
    }
    active_ = value;
}

void Camera2DFollow::SetTarget(engine::Transform* targetTransform) {
    target_ = targetTransform;
    if (targetTransform) targetRBody_ = targetTransform->GetComponent<engine::Rigidbody2D>();
}

// Needs a target. Returns the distance to the farthest living fighter considered, or 0 when there
// is none, which leaves the zoom at its lower limit.
float Camera2DFollow::FighterSpread() const {
    auto* settings = ServiceLocator::GetService<Managers::GameDataManager>(false);
    const bool twoPlayers = settings && settings->twoPlayers;
    Stickman* own = targetFighter_.get();
    // Looks the fighter up again when the target has changed or the cached one is gone.
    if (!own || targetFighterOf_ != target_.get()) {
        own = target_->GetComponent<Stickman>();
        targetFighter_ = own;
        targetFighterOf_ = target_.get();
    }
    const Vector2 from = target_->position();
    float spread = 0;
    for (const auto& s : stickmen) {
        if (!s || s.get() == own || !s->IsAlive()) continue;
        // With two players the enemies do not widen the view.
        if (twoPlayers && s->CompareTag("Enemy")) continue;
        const Vector2 at =
            s->Center ? Vector2(s->Center->transform()->position()) : Vector2(s->transform()->position());
        spread = std::max(spread, Vector2::Distance(from, at));
    }
    return spread;
}

void Camera2DFollow::LateUpdate() {
    if (!active_) return;
    engine::Transform* self = transform();
    if (target_) {
        const float dt = engine::Time::deltaTime();
        const Vector3 targetPos = target_->position();
        const float dx = targetPos.x - m_LastTargetPosition.x;
        // The look-ahead jumps to full length at once and the damping hides the step. With the
        // defaults, a target 0.4 to the right sets it to 3; once within 0.1 it shrinks by 0.5 a
        // second, taking 6 seconds to vanish.
        if (std::fabs(dx) > lookAheadMoveThreshold)
            m_LookAheadPos = Vector3(lookAheadFactor * engine::Mathf::Sign(dx), 0, 0);
        else
            m_LookAheadPos = MoveTowards(m_LookAheadPos, Vector3::zero(), lookAheadReturnSpeed * dt);

        const Vector3 aim(targetPos.x + m_LookAheadPos.x, targetPos.y + m_LookAheadPos.y, m_OffsetZ);
        self->setPosition(SmoothDamp(self->position(), aim, m_CurrentVelocity, damping, dt));

        maxDistance = FighterSpread();
        // With the defaults a spread of 70 gives size 7, while 30 gives 3 and is raised to 4
        // below.
        curOrthoSize = ZoomIn ? maxDistance * ZoomCoef : maxOrthoSize;
        if (cam) {
            const float goal = ClampSize(curOrthoSize, minOrthoSize, maxOrthoSize);
            // Capping the factor at 1 keeps a long frame from overshooting the goal.
            cam->orthographicSize =
                engine::Mathf::Lerp(cam->orthographicSize, goal, std::min(1.0f, dt * ZoomSpeed));
        }
    }
    // Stored after the move, so the next frame measures the target against the camera's new
    // position.
    m_LastTargetPosition = self->position();
}

void Camera2DFollow::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, damping);
    SR_FIELD(v, lookAheadFactor);
    SR_FIELD(v, lookAheadReturnSpeed);
    SR_FIELD(v, lookAheadMoveThreshold);
    SR_FIELD(v, ZoomSpeed);
    SR_FIELD(v, ZoomCoef);
    SR_FIELD(v, minOrthoSize);
    SR_FIELD(v, maxOrthoSize);
    SR_FIELD(v, ZoomIn);
    // The explicit names replace the member names with their trailing underscore. The cached
    // target fighter is not listed, as FighterSpread finds it again.
    SR_FIELD_NAMED(v, "Active", active_);
    SR_FIELD(v, m_OffsetZ);
    SR_FIELD(v, curOrthoSize);
    SR_FIELD(v, m_LastTargetPosition);
    SR_FIELD(v, m_CurrentVelocity);
    SR_FIELD(v, m_LookAheadPos);
    SR_FIELD(v, cam);
    SR_FIELD(v, maxDistance);
    SR_FIELD_NAMED(v, "target", target_);
    SR_FIELD(v, stickmen);
}

}  // namespace MyGame
