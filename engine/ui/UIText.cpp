#include "engine/ui/UIText.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIDrawContext.h"

SR_REGISTER_COMPONENT(engine::UIText);

namespace engine {

Vector2 UIText::AnchorPoint(TextAnchor a, const Rect& r) {
    int i = static_cast<int>(a);
    if (i < 0 || i > 8) i = 0;     // data files may hold anything: top-left
    int col = i % 3, row = i / 3;  // row 0 = top; canvas y grows upwards
    float x = r.x + r.width * 0.5f * static_cast<float>(col);
    float y = r.y + r.height * (1.0f - 0.5f * static_cast<float>(row));
    return {x, y};
}

void UIText::Draw(UIDrawContext& ctx, const Affine2D& toScreen, const Rect& rect) {
    Color c = drawColor(ctx.alpha);
    if (text.empty() || c.a <= 0) return;
    float ppu = std::sqrt(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
    float px = fontSize * ppu;
    if (px < 1) return;
    ctx.Flush();
    TextStyle style;
    style.fontSize = px;
    style.color = c;
    style.bold = bold;
    int a = static_cast<int>(alignment);
    style.anchor = a >= 0 && a <= 8 ? alignment : TextAnchor::TopLeft;
    ctx.backend.DrawText(text, style, toScreen.Point(AnchorPoint(alignment, rect)));
}

void UIText::Fields(FieldVisitor& v) {
    UIGraphic::Fields(v);
    SR_FIELD(v, text);
    SR_FIELD(v, fontSize);
    SR_FIELD(v, alignment);
    SR_FIELD(v, bold);
}

}  // namespace engine
