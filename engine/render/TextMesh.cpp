/*
 * Draws a string at the object's position with a font size worked out anew on each call, from the
 * world height, the object's vertical scale and the camera's pixels per unit.
 */
#include "engine/render/TextMesh.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

SR_REGISTER_COMPONENT(engine::TextMesh);

namespace engine {

void TextMesh::Render(RenderContext& context) {
    // Reset before the early returns, so text that is skipped does not report an old size.
    lastSize_ = {};
    if (text.empty() || color.a <= 0) return;
    const Transform* t = transform();
    float z = depth();
    float scale = std::fabs(t->lossyScale().y);
    // Size 0.5 at scale 2 and 50 pixels per unit gives 50 pixels.
    float pixels = size * scale * context.PixelsPerUnit(z, parallax);
    if (pixels < 2) return;  // too small to read
    TextStyle style;
    style.fontSize = pixels;
    style.color = color;
    style.bold = bold;
    style.anchor = anchor;
    lastSize_ = context.DrawText(text, style, context.WorldToScreen(z, parallax).Point(t->position()));
}

void TextMesh::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    SR_FIELD(v, text);
    SR_FIELD(v, size);
    SR_FIELD(v, color);
    SR_FIELD(v, anchor);
    SR_FIELD(v, bold);
}

}  // namespace engine
