/*
 * Collects triangles from successive renderers in a borrowed buffer and passes them to the backend
 * in as few submissions as draw order allows. Whoever draws last must call Flush, or the final
 * batch stays unsent.
 */
#include "engine/render/RenderContext.h"

#include "engine/render/PatternTextureCache.h"

namespace engine {

void RenderContext::setCamera(const Camera2D& camera) {
    camera_ = camera;
    worldToScreen_ = camera.WorldToScreenMatrix();
}

VertexBuffer& RenderContext::Batch(TextureId texture) {
    // The limit is tested before the caller appends, so a batch can end up larger than it.
    if (texture != batchTexture_ || batch_.vertexCount() > kMaxBatchVertices) {
        Flush();
        batchTexture_ = texture;
    }
    return batch_;
}

Vector2 RenderContext::DrawText(std::string_view text, const TextStyle& style, Vector2 screenPosition) {
    Flush();
    return backend_.DrawText(text, style, screenPosition);
}

TextureId RenderContext::PatternTexture(const TilePatternSpec& pattern) {
    return patterns_ ? patterns_->Get(pattern) : NoTexture;
}

void RenderContext::Flush() {
    if (!batch_.empty()) {
        backend_.Submit(batch_, batchTexture_);
        ++submissions_;
    }
    batch_.Clear();
}

}  // namespace engine
