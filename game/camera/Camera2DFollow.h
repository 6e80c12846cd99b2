#pragma once
// Sits on the main orthographic camera: follows one target with smoothing and a horizontal
// look-ahead, and zooms out as the other living fighters get farther from the target. Idle until
// switched on; the match switches it on shortly after the fighters exist.
#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/fighter/Stickman.h"

namespace MyGame {

class Camera2DFollow : public engine::Component {
  public:
    SR_COMPONENT(Camera2DFollow)

    float damping = 1;                    // smoothing time of the movement, seconds
    float lookAheadFactor = 3;            // look-ahead distance, world units
    float lookAheadReturnSpeed = 0.5f;    // units per second back to no look-ahead
    float lookAheadMoveThreshold = 0.1f;  // horizontal offset that switches the look-ahead on
    float ZoomSpeed = 1;                  // zoom interpolation rate per second
    float ZoomCoef = 0.1f;                // orthographic size per unit of fighter spread
    float minOrthoSize = 4;
    float maxOrthoSize = 10;  // may be +infinity: then the size is limited from below only
    bool ZoomIn = true;       // zoom by spread; false aims at maxOrthoSize

    // Run-time state.
    float m_OffsetZ = 0;
    float curOrthoSize = 0;
    // The camera's own position at the end of the previous active frame (so the look-ahead
    // compares the target with where the camera already is).
    engine::Vector3 m_LastTargetPosition;
    engine::Vector3 m_CurrentVelocity;
    engine::Vector3 m_LookAheadPos;
    engine::Ref<engine::Camera> cam;
    float maxDistance = 0;
    std::vector<engine::Ref<Stickman>> stickmen;  // snapshot taken when switched on

    bool Active() const { return active_; }
    void Active(bool value) { active_ = value; }
    engine::Transform* target() const { return target_.get(); }
    void target(engine::Transform* value) { target_ = value; }
    engine::Rigidbody2D* targetRBody() const { return targetRBody_.get(); }

    // true: snapshot the fighters of the scene and start following.
    void SetActive(bool value);
    void SetTarget(engine::Transform* targetTransform);

    void Awake() override;
    void LateUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    float FighterSpread() const;

    bool active_ = false;
    engine::Ref<engine::Transform> target_;
    engine::Ref<engine::Rigidbody2D> targetRBody_;
    // The target's own fighter, found once per target rather than every frame.
    mutable engine::Ref<Stickman> targetFighter_;
    mutable const engine::Transform* targetFighterOf_ = nullptr;
};

}  // namespace MyGame
