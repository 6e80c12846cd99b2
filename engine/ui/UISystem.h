#pragma once
// Runs the interface in the engine loop:
//   BeginFrame       screen size from the backend, layouts, pointer events, joystick devices
//   AfterUpdate      window transitions (unscaled time)
//   AfterLateUpdate  layouts again, so the frame is drawn with final rectangles
//   draw             the canvases, over the world
// Add it after the InputSystem, so pointer events read the committed input. With a
// RenderSystem in the engine the interface draws as its overlay (after the world, before the
// frame is presented) and uses its backend; without one it draws in the Draw hook through the
// backend it was given. World canvases see the main camera's projection as of the frame.
#include "engine/core/EngineSystem.h"
#include "engine/render/RenderOverlay.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UICanvasRenderer.h"

namespace engine {

class RenderBackend;

class UISystem final : public EngineSystem, public RenderOverlay {
  public:
    explicit UISystem(RenderBackend* backend = nullptr) : backend_(backend) {}

    bool drawInDrawHook = true;  // ignored while drawing as a render system's overlay

    void SetBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* backend() const { return backend_; }
    EventSystem& events() { return events_; }

    void BeginFrame() override;
    void AfterUpdate(float dt) override;
    void AfterLateUpdate() override;
    void Draw() override;
    void SceneUnloading(Scene& scene) override;

    void DrawOverlay(RenderBackend& backend) override { renderer_.DrawAll(backend); }
    void DrawCanvases(RenderBackend& backend) { renderer_.DrawAll(backend); }
    bool isOverlay() const { return overlayOf_ != nullptr; }
    // Applies every layout of the enabled canvases, children before parents.
    static void UpdateLayouts();

  private:
    void AttachToRenderSystem();
    void RefreshWorldCamera();

    RenderBackend* backend_ = nullptr;
    class RenderSystem* overlayOf_ = nullptr;
    EventSystem events_;
    UICanvasRenderer renderer_;
};

}  // namespace engine
