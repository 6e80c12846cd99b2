#pragma once
// The one surface everything is drawn through. Coordinates are view pixels: the 16:9 area of
// the output (letterboxed by the SDL backend), origin at its top-left, y down.
//
// A frame is BeginFrame, any number of submissions in back-to-front order, EndFrame.
// ReadPixels / SaveScreenshot read the frame being drawn, so call them before EndFrame.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/VertexBuffer.h"

namespace engine {

// Which point of the text's box sits at the given position.
enum class TextAnchor {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

struct TextStyle {
    float fontSize = 24;  // pixels
    Color color = Color::white();
    bool bold = false;
    TextAnchor anchor = TextAnchor::TopLeft;
};

// Offset from the anchor point to the box's top-left corner for a box of `size`.
Vector2 TextAnchorOffset(TextAnchor anchor, Vector2 size);

struct RenderStats {
    int drawCalls = 0;  // triangle submissions plus text draws
    int triangles = 0;
    int vertices = 0;
    int textDraws = 0;
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    // The whole drawable in pixels, bars included.
    virtual Vector2 OutputSize() const = 0;
    // The view area within the output, in output pixels (width/height are the view's size).
    virtual Rect Viewport() const = 0;
    Vector2 ViewSize() const {
        Rect v = Viewport();
        return {v.width, v.height};
    }

    virtual void BeginFrame(Color clearColor) = 0;
    // Indexed triangles; `indices` holds three entries per triangle.
    virtual void SubmitTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                 TextureId texture = NoTexture) = 0;
    void Submit(const VertexBuffer& buffer, TextureId texture = NoTexture) {
        if (!buffer.empty()) SubmitTriangles(buffer.vertices, buffer.indices, texture);
    }
    // Limits drawing to a rectangle in view pixels until ClearClipRect.
    virtual void SetClipRect(const Rect& rect) = 0;
    virtual void ClearClipRect() = 0;
    // Draws UTF-8 text and returns its size in pixels (zero when no font is available).
    virtual Vector2 DrawText(std::string_view text, const TextStyle& style, Vector2 position) = 0;
    virtual Vector2 MeasureText(std::string_view text, float fontSize, bool bold = false) = 0;
    virtual void EndFrame() = 0;

    // RGBA8 pixels; returns 0 on failure. `width`/`height` <= 0 or no pixels is an error.
    virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba, bool smooth = true) = 0;
    TextureId CreateTexture(const Image& image, bool smooth = true) {
        return CreateTexture(image.width, image.height, image.pixels.data(), smooth);
    }
    virtual void DestroyTexture(TextureId texture) = 0;

    // The whole output as it stands in the current frame. False when the backend has no pixels.
    virtual bool ReadPixels(Image& out) = 0;
    bool SaveScreenshot(const std::string& path);

    // Counters of the frame in progress (reset by BeginFrame).
    virtual const RenderStats& FrameStats() const = 0;
};

}  // namespace engine
