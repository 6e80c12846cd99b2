#pragma once
// The fighter's walk: moves the two foot targets through a stepping cycle while "Walking" is
// set, at a pace that follows "WalkSpeed", and back to a standing stance otherwise. The feet
// themselves follow through their IK solvers, so the step stays physical. Targets are placed
// in world axes from the hip, so a tilted torso does not tilt the stance.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace MyGame {

class StickmanAnimator : public engine::Component {
  public:
    SR_COMPONENT(StickmanAnimator)

    engine::Ref<engine::GameObject> leftFootTarget, rightFootTarget;
    engine::Ref<engine::GameObject> facing;  // its x scale sign is the walking direction
    float standHalfWidth = 0.35f;            // feet apart when standing, from the hip centre
    float standDepth = 2.3f;                 // targets this far below the hip (a little past the legs' reach)
    float strideLength = 1.1f;
    float stepHeight = 0.45f;
    float stepsPerSecond = 1.8f;  // full cycles per second at WalkSpeed 1

    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    // The same as SetBool("Walking") and SetFloat("WalkSpeed"), for the fighter's every frame.
    void SetWalking(bool value) { walking_ = value; }
    void SetWalkSpeed(float value) { walkSpeed_ = value; }
    bool Walking() const { return walking_; }
    float WalkSpeed() const { return walkSpeed_; }
    float phase() const { return phase_; }

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    // Offset of a foot target from the hip at cycle phase p in [0, 1): stance then swing.
    engine::Vector2 FootOffset(float p, float direction) const;

    bool walking_ = false;
    float walkSpeed_ = 0;
    float phase_ = 0;
    float blend_ = 0;  // 0 standing .. 1 walking, eased so a stop does not snap the feet
};

}  // namespace MyGame
