/*
 * Stands in for a real renderer by checking and counting what it is given. BeginFrame resets the
 * per-frame data; each accepted submission then adds to both the frame and the running totals, and
 * its corners are kept if capture is on. Texture ids are slots in textures_ plus one, and
 * submissions are checked against that table.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine {
namespace {
// Skips UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte Cyrillic letter counts once.
int CountCodePoints(std::string_view text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

void NullRenderBackend::BeginFrame(Color clearColor) {
    ++framesBegun_;
    // Only the frame's own counts restart; total_, textured_ and invalid_ keep growing.
    frame_ = {};
    clearColor_ = clearColor;
    clipped_ = false;
    captured_.clear();
    capturedTextures_.clear();
}

void NullRenderBackend::SubmitTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                        TextureId texture) {
    bool ok = indices.size() % 3 == 0;
    for (int i : indices) ok = ok && i >= 0 && static_cast<size_t>(i) < vertices.size();
    // The range test comes first, so the lookup stays inside the table. An id already destroyed
    // makes the submission invalid.
    if (texture != NoTexture) ok = ok && texture <= textures_.size() && textures_[texture - 1];
    if (!ok) {
        ++invalid_;
        return;
    }
    // An empty list is valid, yet counts as no draw call.
    if (indices.empty()) return;
    int tris = static_cast<int>(indices.size() / 3);
    int verts = static_cast<int>(vertices.size());
    for (RenderStats* s : {&frame_, &total_}) {
        ++s->drawCalls;
        s->triangles += tris;
        s->vertices += verts;
    }
    if (texture != NoTexture) ++textured_;
    if (capture_) {
        // Expands indices into corners: a quad with 4 vertices and 6 indices is captured as 6
        // entries.
        for (int i : indices) {
            captured_.push_back(vertices[static_cast<size_t>(i)]);
            capturedTextures_.push_back(texture);
        }
    }
}

void NullRenderBackend::SetClipRect(const Rect& rect) {
    clipped_ = true;
    clip_ = rect;
}

Vector2 NullRenderBackend::DrawText(std::string_view text, const TextStyle& style, Vector2 position) {
    for (RenderStats* s : {&frame_, &total_}) {
        ++s->drawCalls;
        ++s->textDraws;
    }
    return MeasureText(text, style.fontSize, style.bold);
}

// Four regular characters at size 10 measure 10 * 0.58 * 4 = 23.2 wide and 11.7 high.
Vector2 NullRenderBackend::MeasureText(std::string_view text, float fontSize, bool bold) {
    if (text.empty()) return {0, 0};
    float advance = fontSize * (bold ? 0.62f : 0.58f);
    return {advance * static_cast<float>(CountCodePoints(text)), fontSize * 1.17f};
}

TextureId NullRenderBackend::CreateTexture(int width, int height, const uint8_t* rgba, bool smooth) {
    if (width <= 0 || height <= 0 || rgba == nullptr) return NoTexture;
    textures_.push_back(true);
    ++liveTextures_;
    return static_cast<TextureId>(textures_.size());
}

// The slot is marked dead, not removed, so other ids stay valid and none is reused. Destroying
// twice changes nothing.
void NullRenderBackend::DestroyTexture(TextureId texture) {
    if (texture == NoTexture || texture > textures_.size() || !textures_[texture - 1]) return;
    textures_[texture - 1] = false;
    --liveTextures_;
}

}  // namespace engine
