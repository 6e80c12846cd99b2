#pragma once
// Runs the interface in the engine loop:
//   BeginFrame       screen size from the backend, layouts, pointer events, joystick devices
//   AfterUpdate      window transitions (unscaled time)
//   AfterLateUpdate  layouts again, so the frame is drawn with final rectangles
//   Draw             the canvases, over the world
// Add it after the InputSystem (pointer events read the committed input) and after the system
// that draws the world, so the interface lands on top. A render system that presents inside
// its own Draw can instead turn `drawInDrawHook` off and call DrawCanvases before presenting.
#include "engine/core/EngineSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UICanvasRenderer.h"

namespace engine {

class RenderBackend;

class UISystem final : public EngineSystem {
public:
    explicit UISystem(RenderBackend* backend = nullptr) : backend_(backend) {}

    bool drawInDrawHook = true;

    void SetBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* backend() const { return backend_; }
    EventSystem& events() { return events_; }

    void BeginFrame() override;
    void AfterUpdate(float dt) override;
    void AfterLateUpdate() override;
    void Draw() override;
    void SceneUnloading(Scene& scene) override;

    void DrawCanvases(RenderBackend& backend) { renderer_.DrawAll(backend); }
    // Applies every layout of the enabled canvases, children before parents.
    static void UpdateLayouts();

private:
    RenderBackend* backend_ = nullptr;
    EventSystem events_;
    UICanvasRenderer renderer_;
};

}  // namespace engine
