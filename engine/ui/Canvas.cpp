#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/ui/Screen.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    float m = Mathf::Clamp01(match);
    float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
    return std::exp2(Mathf::LerpUnclamped(logW, logH, m));
}

float Canvas::scaleFactor() const { return ScaleFor(Screen::size(), referenceResolution, matchWidthOrHeight); }

Vector2 Canvas::size() const { return Screen::size() / scaleFactor(); }

Affine2D Canvas::canvasToScreen() const {
    float s = scaleFactor();
    return {s, 0, 0, -s, 0, Screen::height()};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    float s = scaleFactor();
    return {screen.x / s, (Screen::height() - screen.y) / s};
}

void Canvas::OnEnable() {
    static int serial = 0;
    serial_ = ++serial;
    UIRegistry::canvases().Add(this);
}
void Canvas::OnDisable() { UIRegistry::canvases().Remove(this); }
void Canvas::OnDestroy() { UIRegistry::canvases().Remove(this); }
Canvas::~Canvas() { UIRegistry::canvases().Remove(this); }

void Canvas::Fields(FieldVisitor& v) {
    SR_FIELD(v, referenceResolution);
    SR_FIELD(v, matchWidthOrHeight);
    SR_FIELD(v, sortingOrder);
}

}  // namespace engine
