/*
 * Draws a text at a pixel size worked out from the font size, the screen scale, the global text
 * scale and the room in its rectangle. Draw derives pixels per unit from the transform,
 * DrawnPixelSize picks the size with the help of FitPixelSize, and AnchorPoint gives the point the
 * text is pinned to. The text scale is one value shared by all texts.
 */
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIDrawContext.h"

SR_REGISTER_COMPONENT(engine::UIText);

namespace engine {

Vector2 UIText::AnchorPoint(TextAnchor a, const Rect& r) {
    int i = static_cast<int>(a);
    if (i < 0 || i > 8) i = 0;     // data files may hold anything: top-left
    // Value 5 gives column 2, row 1: the middle of the right edge.
    int col = i % 3, row = i / 3;  // row 0 = top; canvas y grows upwards
    float x = r.x + r.width * 0.5f * static_cast<float>(col);
    float y = r.y + r.height * (1.0f - 0.5f * static_cast<float>(row));
    return {x, y};
}

float UIText::FitPixelSize(RenderBackend& backend, std::string_view text, float px, bool bold, float width,
                           float height) {
    if (text.empty() || px <= 0) return px;
    const Vector2 size = backend.MeasureText(text, px, bold);
    float scale = 1;
    if (size.x > width && size.x > 0) scale = std::max(0.0f, width) / size.x;
    // Tests the height as already reduced for the width. A 200 x 40 text in a 100 x 10 box gets
    // 0.5 from its width, then 0.25 because 20 still exceeds 10.
    if (size.y * scale > height && size.y > 0) scale = std::max(0.0f, height) / size.y;
    // Measured widths grow a little less than linearly with the size (hinting): one more check.
    float fitted = px * scale;
    if (scale < 1 && fitted >= 1 && backend.MeasureText(text, fitted, bold).x > width) fitted *= 0.95f;
    return fitted;
}

namespace {
float g_textScale = 1;
}

void UIText::SetTextScale(float scale) {
    // NaN would pass through clamp unchanged, so non-finite input falls back to 1.
    g_textScale = std::isfinite(scale) ? std::clamp(scale, 1.0f, 2.0f) : 1.0f;
}

float UIText::textScale() {
    return g_textScale;
}

float UIText::DrawnPixelSize(RenderBackend& backend, float ppu, float width, float height) const {
    const float px = fontSize * ppu;
    if (px < 1) return px;
    const float w = (width - 2 * fitPadding) * ppu, h = height * ppu;
    if (g_textScale > 1) {
        const float nominal = shrinkToFit ? FitPixelSize(backend, text, px, bold, w, h) : px;
        // The enlarged text is fitted even without shrinkToFit, and the maximum keeps it from
        // ending up smaller than at scale 1.
        return std::max(nominal, FitPixelSize(backend, text, px * g_textScale, bold, w, h));
    }
    return shrinkToFit ? FitPixelSize(backend, text, px, bold, w, h) : px;
}

void UIText::Draw(UIDrawContext& ctx, const Affine2D& toScreen, const Rect& rect) {
    Color c = drawColor(ctx.alpha);
    if (text.empty() || c.a <= 0) return;
    // The square root of the area scale gives one factor for uneven scaling: 2 by 8 counts as 4.
    float ppu = std::sqrt(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
    if (fontSize * ppu < 1) return;
    const float px = DrawnPixelSize(ctx.backend, ppu, rect.width, rect.height);
    if (px < 1) return;
    ctx.Flush();
    TextStyle style;
    style.fontSize = px;
    style.color = c;
    style.bold = bold;
    int a = static_cast<int>(alignment);
    // Falls back to the same corner as AnchorPoint, so the pinned point and the text's anchor
    // agree for out-of-range values.
    style.anchor = a >= 0 && a <= 8 ? alignment : TextAnchor::TopLeft;
    ctx.backend.DrawText(text, style, toScreen.Point(AnchorPoint(alignment, rect)));
}

void UIText::Fields(FieldVisitor& v) {
    UIGraphic::Fields(v);
    SR_FIELD(v, text);
    SR_FIELD(v, fontSize);
    SR_FIELD(v, alignment);
    SR_FIELD(v, bold);
    SR_FIELD(v, shrinkToFit);
    SR_FIELD(v, fitPadding);
}

}  // namespace engine
