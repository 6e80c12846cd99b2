#pragma once
// Draws the frame: clears to the main camera's background, draws every enabled renderer on an
// active object through the main camera (sortingOrder, then far to near, then creation
// order), then the overlays, then presents. Steady-state frames allocate nothing: the lists
// and the batch keep their capacity.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/PatternTextureCache.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Camera;
class Renderer;
class RenderOverlay;

class RenderSystem final : public EngineSystem {
  public:
    explicit RenderSystem(RenderBackend& backend);
    ~RenderSystem() override;

    // The render system of the current engine, if one was added.
    static RenderSystem* Current();

    void Draw() override { DrawFrame(); }
    void DrawFrame();

    void AddOverlay(RenderOverlay* overlay);
    void RemoveOverlay(RenderOverlay* overlay);
    // Saves the next frame drawn as a PNG (read before it is presented).
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    bool lastScreenshotSucceeded() const { return lastScreenshotOk_; }

    // With drawing off (headless runs nobody looks at) a frame only keeps the camera's view
    // size current; a requested screenshot still draws its frame.
    void SetDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    RenderBackend& backend() { return backend_; }
    PatternTextureCache& patterns() { return patterns_; }
    // What the last frame drew: renderers in draw order, and the camera used.
    const std::vector<Renderer*>& lastDrawOrder() const { return order_; }
    const Camera2D& lastCamera() const { return context_.camera(); }
    int lastBatchSubmissions() const { return lastSubmissions_; }

  private:
    struct Entry {
        Renderer* renderer;
        int order;
        float z;
        int sequence;
    };

    RenderBackend& backend_;
    PatternTextureCache patterns_;
    VertexBuffer batch_;
    RenderContext context_;
    std::vector<Entry> entries_;
    std::vector<Renderer*> order_;
    std::vector<RenderOverlay*> overlays_;
    std::string screenshotPath_;
    bool lastScreenshotOk_ = false;
    bool drawing_ = true;
    int lastSubmissions_ = 0;
};

}  // namespace engine
