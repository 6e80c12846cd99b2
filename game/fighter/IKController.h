#pragma once
// Sits on a limb solver's target: lets another script override the target and the pull for
// one frame. Nothing in the game calls overrideAnim; the controller then just sits there.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Hinge2DIkSolver;

class IKController : public engine::Component {
  public:
    SR_COMPONENT(IKController)

    IKController() = default;
    // A copy is unbound: the binding belongs to the original.
    IKController(const IKController& other)
        : Component(other),
          set(false),
          force(other.force),
          position(other.position),
          overridep(other.overridep) {}

    bool set = false;
    float force = 0;
    engine::Vector3 position;
    bool overridep = false;

    Hinge2DIkSolver* solver() const { return solver_.get(); }

    // Only the first call binds; the bound solver then calls OnSolve before each solve.
    void Init(Hinge2DIkSolver* solver);
    void overrideAnim(engine::Vector3 newPos, float newForce);
    void OnSolve();

    void LateUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::Ref<Hinge2DIkSolver> solver_;
};
