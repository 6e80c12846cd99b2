#pragma once
// Steps the physics worlds in the engine's fixed step (8 velocity / 3 position iterations)
// and delivers the contacts after each step; before drawing, writes interpolated poses for
// bodies that ask for it.
//
//   engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
#include "engine/core/EngineSystem.h"

namespace engine {

class PhysicsSystem final : public EngineSystem {
  public:
    static constexpr int VelocityIterations = 8;
    static constexpr int PositionIterations = 3;

    // For solver studies, SR_SOLVER="V,P" replaces the iterations and SR_SOLVER="V,P,discrete"
    // also turns per-body continuous collision off (a line in the log says so).
    PhysicsSystem();
    int velocityIterations() const { return velocityIterations_; }
    int positionIterations() const { return positionIterations_; }

    void FixedStep(float dt) override;
    void AfterLateUpdate() override;
    void SceneUnloading(Scene& scene) override;

  private:
    int velocityIterations_ = VelocityIterations;
    int positionIterations_ = PositionIterations;
};

}  // namespace engine
