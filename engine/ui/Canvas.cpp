/*
 * Converts between canvas units and screen pixels, and keeps each enabled canvas listed in
 * UIRegistry. Screen canvases derive their size and matrix from scaleFactor, while world canvases
 * use their RectTransform and the one camera shared through SetWorldCamera.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIRegistry.h"

SR_REGISTER_COMPONENT(engine::Canvas);

namespace engine {

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
    // An empty screen or reference gives scale 1, which avoids dividing by zero or taking the log
    // of zero.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    float m = Mathf::Clamp01(match);
    float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
    // Averaging logs lets opposite changes cancel: at match 0.5, twice the width (log 1) and half
    // the height (log -1) give 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(Mathf::LerpUnclamped(logW, logH, m));
}

namespace {
Camera2D g_worldCamera;
}  // namespace

void Canvas::SetWorldCamera(const Camera2D& camera) {
    g_worldCamera = camera;
}
const Camera2D& Canvas::worldCamera() {
    return g_worldCamera;
}

float Canvas::scaleFactor() const {
    const Vector2 screen = Screen::size();
    // The cached screen starts at (-1, -1), which no real screen matches, so the first call works
    // the scale out.
    Scale& s = scale_;
    if (!(screen == s.screen && referenceResolution == s.reference && matchWidthOrHeight == s.match))
        s = {screen, referenceResolution, matchWidthOrHeight,
             ScaleFor(screen, referenceResolution, matchWidthOrHeight)};
    return s.value;
}

Vector2 Canvas::size() const {
    Rect r = rootRect();
    return {r.width, r.height};
}

Rect Canvas::rootRect() const {
    if (mode == CanvasMode::World) {
        auto* rt = GetComponent<RectTransform>();
        Vector2 sz = rt ? rt->sizeDelta : Vector2{100, 100};
        Vector2 pv = rt ? rt->pivot : Vector2{0.5f, 0.5f};
        // Puts the pivot at the origin: a 100 x 100 canvas with pivot (0.5, 0.5) starts at (-50,
        // -50).
        return {-pv.x * sz.x, -pv.y * sz.y, sz.x, sz.y};
    }
    Vector2 s = Screen::size() / scaleFactor();
    return {0, 0, s.x, s.y};
}

Affine2D Canvas::canvasToScreen() const {
    if (mode == CanvasMode::World) {
        return g_worldCamera.WorldToScreenMatrix() * transform()->localToWorld();
    }
    float s = scaleFactor();
    // Flips y: with scale 1 and a screen 1080 high, canvas point (100, 200) lands on pixel (100,
    // 880).
    return {s, 0, 0, -s, 0, Screen::height()};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    return canvasToScreen().Inverse().Point(screen);
}

void Canvas::OnEnable() {
    static int serial = 0;
    // Enabling a canvas again gives it a new, higher serial, so it moves to the end of the
    // registration order.
    serial_ = ++serial;
    UIRegistry::canvases().Add(this);
}
void Canvas::OnDisable() {
    UIRegistry::canvases().Remove(this);
}
void Canvas::OnDestroy() {
    UIRegistry::canvases().Remove(this);
}
Canvas::~Canvas() {
    // The same canvas may already have been removed by OnDisable and OnDestroy, so Remove must
    // accept one that is no longer listed.
    UIRegistry::canvases().Remove(this);
}

// serial_ and the cached scale are left out, as both are worked out again at run time.
void Canvas::Fields(FieldVisitor& v) {
    SR_FIELD(v, referenceResolution);
    SR_FIELD(v, matchWidthOrHeight);
    SR_FIELD(v, sortingOrder);
    SR_FIELD(v, mode);
}

}  // namespace engine
