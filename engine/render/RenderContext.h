#pragma once
// What a renderer gets while the frame is drawn: the camera's projection and one shared batch.
// Consecutive renderers that use the same texture end up in one submission; a texture change,
// text, or a full batch flushes it. Draw order is therefore exactly the sorted order.
#include <string_view>

#include "engine/core/Affine2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TilePattern.h"

namespace engine {

class PatternTextureCache;

class RenderContext {
  public:
    RenderContext(RenderBackend& backend, VertexBuffer& batch) : backend_(backend), batch_(batch) {}

    RenderBackend& backend() { return backend_; }
    const Camera2D& camera() const { return camera_; }
    void setCamera(const Camera2D& camera);

    // World-to-screen for a renderer; parallax layers shrink with their depth.
    Affine2D WorldToScreen(float z, bool parallax) const {
        return parallax && z != 0 ? camera_.WorldToScreenMatrixAtDepth(z) : worldToScreen_;
    }
    // Screen pixels per world unit at that depth.
    float PixelsPerUnit(float z, bool parallax) const {
        return camera_.pixelsPerUnit() * (parallax && z != 0 ? camera_.ParallaxScale(z) : 1.0f);
    }

    // The buffer to append triangles to, for geometry drawn with `texture`.
    VertexBuffer& Batch(TextureId texture = NoTexture);
    // Draws text in screen pixels, after everything batched so far.
    Vector2 DrawText(std::string_view text, const TextStyle& style, Vector2 screenPosition);
    void Flush();

    int submissions() const { return submissions_; }

    // Texture of a procedural fill pattern (NoTexture without a cache).
    void setPatternCache(PatternTextureCache* cache) { patterns_ = cache; }
    TextureId PatternTexture(const TilePatternSpec& spec);

  private:
    static constexpr int kMaxBatchVertices = 32768;

    RenderBackend& backend_;
    VertexBuffer& batch_;
    TextureId batchTexture_ = NoTexture;
    Camera2D camera_;
    Affine2D worldToScreen_;
    int submissions_ = 0;
    PatternTextureCache* patterns_ = nullptr;
};

}  // namespace engine
