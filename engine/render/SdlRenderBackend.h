#pragma once
// Window renderer on SDL2: SDL_Renderer with SDL_RenderGeometry for triangles, SDL2_ttf for
// text, a 16:9 view letterboxed inside the window (black bars outside).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
union SDL_Event;

namespace engine {

class SdlTextCache;

struct SdlWindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Stick Rumble";
    bool resizable = true;
    bool fullscreen = false;  // desktop fullscreen
    bool vsync = false;
    bool hidden = false;  // for tests and screenshots
    float aspect = 16.0f / 9.0f;
    Color barColor = Color::black();
    size_t textCacheCapacity = 256;
    std::string fontDirectory;  // empty: the system's DejaVu fonts
};

class SdlRenderBackend final : public RenderBackend {
  public:
    struct CreateResult {
        std::unique_ptr<SdlRenderBackend> backend;
        std::string error;  // one line, ready to print, when backend is null
    };
    // Never throws or aborts: without a display the result carries the reason.
    static CreateResult Create(const SdlWindowOptions& options = {});
    ~SdlRenderBackend() override;

    Vector2 OutputSize() const override;
    Rect Viewport() const override { return viewport_; }
    void BeginFrame(Color clearColor) override;
    void SubmitTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                         TextureId texture = NoTexture) override;
    void SetClipRect(const Rect& rect) override;
    void ClearClipRect() override;
    Vector2 DrawText(std::string_view text, const TextStyle& style, Vector2 position) override;
    Vector2 MeasureText(std::string_view text, float fontSize, bool bold = false) override;
    void EndFrame() override;
    using RenderBackend::CreateTexture;
    TextureId CreateTexture(int width, int height, const uint8_t* rgba, bool smooth = true) override;
    void DestroyTexture(TextureId texture) override;
    bool ReadPixels(Image& out) override;
    const RenderStats& FrameStats() const override { return stats_; }

    // F11 toggles fullscreen; size changes refresh the letterbox. True if the event was used.
    bool HandleEvent(const SDL_Event& event);
    void ToggleFullscreen();
    bool IsFullscreen() const;
    // Window coordinates (as mouse events report them) to view pixels.
    Vector2 WindowToView(Vector2 windowPoint) const;
    bool hasFont() const;
    size_t cachedTextCount() const;  // strings held by the text cache
    const char* driverName() const { return driverName_.c_str(); }
    SDL_Window* window() const { return window_; }
    // Whether this window is in the background or minimised (the application paused for it);
    // kept by the event pump, one per window, so a new window starts in front.
    bool away() const { return away_; }
    void setAway(bool away) { away_ = away; }

  private:
    SdlRenderBackend() = default;
    void UpdateViewport();

    SDL_Window* window_ = nullptr;
    bool away_ = false;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlTextCache> text_;
    SdlWindowOptions options_;
    std::string driverName_;
    Rect viewport_;
    RenderStats stats_;
    std::vector<SDL_Texture*> textures_;  // index = id - 1; null for free slots
    std::vector<TextureId> freeIds_;
    std::vector<SDL_Vertex> sdlVertices_;  // reusable conversion buffer
    bool videoInitialised_ = false;
};

}  // namespace engine
