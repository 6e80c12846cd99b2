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

    void FixedStep(float dt) override;
    void AfterLateUpdate() override;
    void SceneUnloading(Scene& scene) override;
};

}  // namespace engine
