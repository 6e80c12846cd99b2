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

    // False when a circle in screen pixels lies wholly outside the view (nothing to draw).
    bool IsVisible(Vector2 screenCentre, float screenRadius) const {
        const Vector2 v = camera_.viewSize;
        return screenCentre.x + screenRadius >= 0 && screenCentre.x - screenRadius <= v.x &&
               screenCentre.y + screenRadius >= 0 && screenCentre.y - screenRadius <= v.y;
    }

    // The buffer to append triangles to, for geometry drawn with `texture`.
    VertexBuffer& Batch(TextureId texture = NoTexture);
    // Draws text in screen pixels, after everything batched so far.
    Vector2 DrawText(std::string_view text, const TextStyle& style, Vector2 screenPosition);
    void Flush();

    int submissions() const { return submissions_; }

    // Texture of a procedural fill pattern (NoTexture without a cache).
    void setPatternCache(PatternTextureCache* cache) { patterns_ = cache; }
    TextureId PatternTexture(const TilePatternSpec& pattern);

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
