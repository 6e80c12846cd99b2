#pragma once
// Something drawn over the world in screen pixels each frame (the interface canvas, debug
// text). Overlays run in the order they were added, after every world renderer.
namespace engine {

class RenderBackend;

class RenderOverlay {
  public:
    virtual ~RenderOverlay() = default;
    virtual void DrawOverlay(RenderBackend& backend) = 0;
};

}  // namespace engine
