#pragma once
// Headless renderer: accepts everything and counts it. Text is measured with a fixed advance
// per code point so that layout code behaves the same on every machine.
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend final : public RenderBackend {
  public:
    explicit NullRenderBackend(Vector2 viewSize = {1280, 720}) : size_(viewSize) {}

    void SetViewSize(Vector2 size) { size_ = size; }

    Vector2 OutputSize() const override { return size_; }
    Rect Viewport() const override { return {0, 0, size_.x, size_.y}; }
    void BeginFrame(Color clearColor) override;
    void SubmitTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                         TextureId texture = NoTexture) override;
    void SetClipRect(const Rect& rect) override;
    void ClearClipRect() override { clipped_ = false; }
    Vector2 DrawText(std::string_view text, const TextStyle& style, Vector2 position) override;
    Vector2 MeasureText(std::string_view text, float fontSize, bool bold = false) override;
    void EndFrame() override { ++framesPresented_; }
    using RenderBackend::CreateTexture;
    TextureId CreateTexture(int width, int height, const uint8_t* rgba, bool smooth = true) override;
    void DestroyTexture(TextureId texture) override;
    bool ReadPixels(Image& out) override { return false; }
    const RenderStats& FrameStats() const override { return frame_; }

    // Totals since construction, and checks for bad submissions (they are dropped and counted).
    const RenderStats& TotalStats() const { return total_; }
    int framesBegun() const { return framesBegun_; }
    int framesPresented() const { return framesPresented_; }
    int invalidSubmissions() const { return invalid_; }
    int liveTextures() const { return liveTextures_; }
    int texturedDrawCalls() const { return textured_; }
    bool clipped() const { return clipped_; }
    Rect clipRect() const { return clip_; }
    Color lastClearColor() const { return clearColor_; }

    // Keeps a copy of every vertex submitted this frame (as triangle corners), for tests that
    // check where things land on screen. Off by default.
    void setCaptureVertices(bool on) { capture_ = on; }
    const std::vector<Vertex>& capturedVertices() const { return captured_; }
    const std::vector<TextureId>& capturedTextures() const { return capturedTextures_; }  // per corner

  private:
    Vector2 size_;
    RenderStats frame_, total_;
    int framesBegun_ = 0, framesPresented_ = 0, invalid_ = 0, textured_ = 0, liveTextures_ = 0;
    bool clipped_ = false;
    Rect clip_;
    Color clearColor_;
    std::vector<bool> textures_;  // index = id - 1, true while alive
    bool capture_ = false;
    std::vector<Vertex> captured_;
    std::vector<TextureId> capturedTextures_;
};

}  // namespace engine
