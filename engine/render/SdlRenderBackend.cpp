/*
 * Draws through an SDL2 renderer into a window, keeping the view inside a letterboxed rectangle.
 * Create builds the window, renderer and text cache in that order, and the destructor releases
 * them in reverse. BeginFrame points SDL's viewport at the view, so submissions up to EndFrame use
 * view pixels; outside a frame the viewport is the whole output. The stored viewport_ is refreshed
 * each frame and on size changes, and also serves to map window points to the view.
 */
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SdlTextCache.h"

namespace engine {
namespace {

SDL_Color ToSdl(Color32 c) {
    return {c.r, c.g, c.b, c.a};
}

// Rounds outwards so that partly covered pixels are included: x 10.4 with width 5 spans 10 to 16,
// giving width 6. A negative size becomes zero.
SDL_Rect ToSdlRect(const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.width)), y1 = static_cast<int>(std::ceil(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// Every early return destroys `self`, and the destructor releases only the stages already reached,
// so each handle or flag must be stored in `self` as soon as its step succeeds. The backend is put
// into the result only at the end; until then the result carries the error text.
SdlRenderBackend::CreateResult SdlRenderBackend::Create(const SdlWindowOptions& options) {
    CreateResult result;
    std::unique_ptr<SdlRenderBackend> self(new SdlRenderBackend());
    self->options_ = options;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        result.error = std::string("No display available: run with --headless (") + SDL_GetError() + ")";
        return result;
    }
    self->videoInitialised_ = true;

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(1, options.width), std::max(1, options.height), flags);
    if (!self->window_) {
        result.error = std::string("No display available: run with --headless (cannot open a window: ") +
                       SDL_GetError() + ")";
        return result;
    }
    Uint32 rflags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    self->renderer_ = SDL_CreateRenderer(self->window_, -1, rflags);
    // The software fallback is requested without the vsync flag, so the vsync option has no effect
    // on it.
    if (!self->renderer_) self->renderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!self->renderer_) {
        result.error = std::string("No display available: run with --headless (cannot create a renderer: ") +
                       SDL_GetError() + ")";
        return result;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(self->renderer_, &info) == 0 && info.name) self->driverName_ = info.name;
    SDL_SetRenderDrawBlendMode(self->renderer_, SDL_BLENDMODE_BLEND);
    self->text_ =
        std::make_unique<SdlTextCache>(self->renderer_, options.textCacheCapacity, 16, options.fontDirectory);
    // Gives WindowToView a real viewport before the first BeginFrame.
    self->UpdateViewport();
    result.backend = std::move(self);
    return result;
}

SdlRenderBackend::~SdlRenderBackend() {
    // SDL_DestroyRenderer also frees the textures that belong to it, so the text cache and the
    // texture table must let go of theirs first.
    text_.reset();
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        SDL_DestroyWindow(window_);
        // Its going (hidden, the focus lost, the pointer gone) is queued now; the next window
        // gets the same id and would take those events as its own and pause a game just begun.
        SDL_PumpEvents();
        // This clears the whole range of event types between the two, so pending keyboard, text
        // input and mouse events go too, while a quit request, whose type lies below the range,
        // stays queued.
        SDL_FlushEvents(SDL_WINDOWEVENT, SDL_MOUSEWHEEL);
    }
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 SdlRenderBackend::OutputSize() const {
    int w = 0, h = 0;
    // If the query fails, both stay zero and callers get an empty size.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderBackend::UpdateViewport() {
    viewport_ = Letterbox::Fit(OutputSize(), options_.aspect);
}

void SdlRenderBackend::BeginFrame(Color clearColor) {
    stats_ = {};
    text_->NextFrame();
    UpdateViewport();
    // A clip rectangle left over from the last frame would cut the view's fill short.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    Color32 bar = Color32::From(options_.barColor);
    SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
    // SDL_RenderClear ignores the viewport and paints the whole output, which colours the bars;
    // the view is then filled separately.
    SDL_RenderClear(renderer_);
    SDL_Rect vp = ToSdlRect(viewport_);
    SDL_RenderSetViewport(renderer_, &vp);
    Color32 c = Color32::From(clearColor);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // Coordinates are relative to the viewport just set, so the fill starts at 0, 0 and not at
    // vp.x, vp.y.
    SDL_Rect all{0, 0, vp.w, vp.h};
    SDL_BlendMode previous;
    SDL_GetRenderDrawBlendMode(renderer_, &previous);
    // Without blending the clear colour replaces the bar colour beneath it; a translucent clear
    // colour would otherwise mix with it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, previous);
}

void SdlRenderBackend::SubmitTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                       TextureId texture) {
    if (vertices.empty() || indices.size() < 3) return;
    SDL_Texture* tex = nullptr;
    if (texture != NoTexture) {
        // Ids are table indices plus one, so id 3 is textures_[2]. An unknown or destroyed id
        // drops the draw instead of drawing it untextured.
        if (texture > textures_.size() || !textures_[texture - 1]) return;
        tex = textures_[texture - 1];
    }
    // Our Vertex is not laid out like SDL_Vertex (colour sits between the two points), so
    // convert into a buffer that keeps its capacity between frames.
    if (sdlVertices_.size() < vertices.size()) sdlVertices_.resize(vertices.size());
    // The buffer only grows and may be longer than this submission, so the counts below come from
    // the spans.
    SDL_Vertex* out = sdlVertices_.data();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        out[i].position = {v.position.x, v.position.y};
        out[i].color = ToSdl(v.color);
        out[i].tex_coord = {v.uv.x, v.uv.y};
    }
    // Drops an incomplete last triangle: 8 indices become 6.
    int count = static_cast<int>(indices.size() / 3 * 3);
    if (SDL_RenderGeometry(renderer_, tex, out, static_cast<int>(vertices.size()), indices.data(), count) !=
        0)
        return;
    // Counted only once SDL has accepted the geometry.
    ++stats_.drawCalls;
    stats_.triangles += count / 3;
    stats_.vertices += static_cast<int>(vertices.size());
}

void SdlRenderBackend::SetClipRect(const Rect& rect) {
    // SDL takes the clip rectangle relative to the viewport, so view pixels need no offset.
    SDL_Rect r = ToSdlRect(rect);
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderBackend::ClearClipRect() {
    SDL_RenderSetClipRect(renderer_, nullptr);
}

Vector2 SdlRenderBackend::DrawText(std::string_view text, const TextStyle& style, Vector2 position) {
    const SdlTextCache::Entry* e =
        text_->Get(text, static_cast<int>(std::lround(style.fontSize)), style.bold);
    if (!e) return {0, 0};
    Vector2 size{static_cast<float>(e->width), static_cast<float>(e->height)};
    Vector2 topLeft = position + TextAnchorOffset(style.anchor, size);
    Color32 c = Color32::From(style.color);
    // The cache lookup takes no colour, so one texture can serve several styles and its tint must
    // be set before each copy.
    SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->texture, c.a);
    // Whole-pixel positions keep the text's pixels aligned with the output: a centred box 101 wide
    // at x 200 would start at 149.5 and is moved to 150.
    SDL_FRect dst{std::round(topLeft.x), std::round(topLeft.y), size.x, size.y};
    if (SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst) == 0) {
        ++stats_.drawCalls;
        ++stats_.textDraws;
    }
    return size;
}

Vector2 SdlRenderBackend::MeasureText(std::string_view text, float fontSize, bool bold) {
    // Same lookup and rounding as DrawText, so measured and drawn sizes agree; font sizes 24.0 and
    // 24.4 measure alike.
    const SdlTextCache::Entry* e = text_->Get(text, static_cast<int>(std::lround(fontSize)), bold);
    return e ? Vector2{static_cast<float>(e->width), static_cast<float>(e->height)} : Vector2{0, 0};
}

void SdlRenderBackend::EndFrame() {
    SDL_RenderPresent(renderer_);
    // SDL reports a finger relative to the renderer's viewport as it stands when the event comes
    // in; between frames that is the whole window, so fingers map to the view as the mouse does.
    SDL_RenderSetViewport(renderer_, nullptr);
}

TextureId SdlRenderBackend::CreateTexture(int width, int height, const uint8_t* rgba, bool smooth) {
    if (width <= 0 || height <= 0 || !rgba) {
        Log::Error("texture: invalid size or no pixels");
        return NoTexture;
    }
    // RGBA32 means the byte order r, g, b, a on any endianness, matching the input, whose rows are
    // width * 4 bytes.
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        Log::Error(std::string("texture: cannot create (") + SDL_GetError() + ")");
        return NoTexture;
    }
    SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // The most recently freed id is reused first, so a caller must forget an id once it is
    // destroyed or it may come to name another texture. With ids 1 to 3 made and 2 destroyed, the
    // next two textures get 2 and 4.
    if (!freeIds_.empty()) {
        TextureId id = freeIds_.back();
        freeIds_.pop_back();
        textures_[id - 1] = t;
        return id;
    }
    textures_.push_back(t);
    return static_cast<TextureId>(textures_.size());
}

void SdlRenderBackend::DestroyTexture(TextureId texture) {
    // The null check also stops a second destroy from listing the id as free twice, which would
    // give two later textures the same id.
    if (texture == NoTexture || texture > textures_.size() || !textures_[texture - 1]) return;
    SDL_DestroyTexture(textures_[texture - 1]);
    textures_[texture - 1] = nullptr;
    freeIds_.push_back(texture);
}

bool SdlRenderBackend::ReadPixels(Image& out) {
    Vector2 size = OutputSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (w <= 0 || h <= 0) return false;
    out.Resize(w, h);
    // Reading is relative to the viewport, so widen it to the whole output for the bars too.
    SDL_Rect clip, viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    bool clipped = SDL_RenderIsClipEnabled(renderer_);
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), w * 4);
    // Viewport and clip are put back even when the read failed, so the rest of the frame draws as
    // before.
    SDL_RenderSetViewport(renderer_, &viewport);
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
    if (rc != 0) {
        Log::Error(std::string("screenshot: cannot read pixels (") + SDL_GetError() + ")");
        // The image was already resized, so it is emptied again rather than returned with
        // meaningless pixels.
        out = Image{};
        return false;
    }
    return true;
}

// Returns true only for the fullscreen key, which is then used up. Key repeats are ignored, or
// holding F11 would keep switching modes. Size changes return false so the caller can still act on
// them.
bool SdlRenderBackend::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        ToggleFullscreen();
        return true;
    }
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          event.window.event == SDL_WINDOWEVENT_RESIZED)) {
        // Pointer positions converted before the next frame already need the new viewport.
        UpdateViewport();
    }
    return false;
}

void SdlRenderBackend::ToggleFullscreen() {
    SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateViewport();
}

bool SdlRenderBackend::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

// Scales window points to output pixels, then subtracts the view's corner. With an 800x500 window,
// a 1600x1000 output and a view starting at (0, 50), the point (100, 100) becomes (200, 150).
// Nothing is clamped, so points on the bars come out negative or beyond the view size.
Vector2 SdlRenderBackend::WindowToView(Vector2 windowPoint) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vector2 out = OutputSize();
    // High-DPI outputs have more pixels than the window has points.
    float sx = ww > 0 ? out.x / static_cast<float>(ww) : 1.0f,
          sy = wh > 0 ? out.y / static_cast<float>(wh) : 1.0f;
    return {windowPoint.x * sx - viewport_.x, windowPoint.y * sy - viewport_.y};
}

bool SdlRenderBackend::hasFont() const {
    return text_ && text_->hasFont();
}

size_t SdlRenderBackend::cachedTextCount() const {
    return text_ ? text_->size() : 0;
}

}  // namespace engine
