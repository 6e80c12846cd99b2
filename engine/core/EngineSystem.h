#pragma once
// A module that hooks into the engine loop (physics, tweens, drawing, input, audio).
// Hooks run in the order systems were added, at the points shown in Engine.h.
namespace engine {

class Scene;

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}           // before anything else (input polling)
    virtual void FixedStep(float dt) {}    // after FixedUpdate: physics step and contacts
    virtual void AfterUpdate(float dt) {}  // after Update and routines: tweens
    virtual void AfterLateUpdate() {}      // after LateUpdate: physics interpolation, audio
    virtual void Draw() {}                 // drawing
    virtual void EndFrame() {}             // after destroys and scene load
    virtual void SceneUnloading(Scene& scene) {}
    virtual void SceneLoaded(Scene& scene) {}
};

}  // namespace engine
