/*
 * Draws an image as one convex polygon and tests points against its shape. Draw builds the outline
 * in local units, cuts it at the fill position and adds the triangles to the shared batch, or
 * submits them at once when there is a texture. The outlines live in the context's scratch
 * vectors, which the next image overwrites.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Shapes.h"
#include "engine/ui/UIDrawContext.h"

SR_REGISTER_COMPONENT(engine::UIImage);

namespace engine {
namespace {

// Adds segments + 1 points, both ends included; segments must be at least 1 because it is a
// divisor.
void AddArc(std::vector<Vector2>& out, Vector2 c, Vector2 radii, float fromDeg, float toDeg, int segments) {
    for (int i = 0; i <= segments; ++i) {
        float a =
            (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(segments)) * Deg2Rad;
        out.push_back({c.x + std::cos(a) * radii.x, c.y + std::sin(a) * radii.y});
    }
}

// Keeps the part of a convex outline left of x = cut (Sutherland-Hodgman, one edge).
void ClipRightOf(const std::vector<Vector2>& in, float cut, std::vector<Vector2>& out) {
    out.clear();
    size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = in[i], b = in[(i + 1) % n];
        bool ain = a.x <= cut, bin = b.x <= cut;
        if (ain) out.push_back(a);
        if (ain != bin) {
            // One end is at or left of the cut and the other beyond it, so the divisor is not 0.
            // From x 0 to 100 with cut 30, t is 0.3.
            float t = (cut - a.x) / (b.x - a.x);
            out.push_back({cut, a.y + (b.y - a.y) * t});
        }
    }
}

}  // namespace

void UIImage::BuildOutline(std::vector<Vector2>& out, const Rect& r, float ppu) const {
    out.clear();
    if (shape == UIShape::Circle) {
        Vector2 radii{r.width / 2, r.height / 2};
        int seg = Shapes::SegmentsForRadius(std::max(radii.x, radii.y) * ppu);
        // Stops one step short, since the outline closes itself: 12 points run from 0 to 330
        // degrees, and 360 would repeat the first.
        AddArc(out, r.center(), radii, 0, 360.0f * static_cast<float>(seg - 1) / static_cast<float>(seg),
               seg - 1);
        return;
    }
    float rad = shape == UIShape::RoundedRect
                    ? std::clamp(cornerRadius, 0.0f, std::min(r.width, r.height) / 2)
                    : 0.0f;
    if (rad <= 0) {
        out.push_back({r.x, r.y});
        out.push_back({r.x + r.width, r.y});
        out.push_back({r.x + r.width, r.y + r.height});
        out.push_back({r.x, r.y + r.height});
        return;
    }
    int seg = std::max(2, Shapes::SegmentsForRadius(rad * ppu) / 4);
    Vector2 rr{rad, rad};
    AddArc(out, {r.x + r.width - rad, r.y + rad}, rr, -90, 0, seg);
    AddArc(out, {r.x + r.width - rad, r.y + r.height - rad}, rr, 0, 90, seg);
    AddArc(out, {r.x + rad, r.y + r.height - rad}, rr, 90, 180, seg);
    AddArc(out, {r.x + rad, r.y + rad}, rr, 180, 270, seg);
}

void UIImage::Draw(UIDrawContext& ctx, const Affine2D& toScreen, const Rect& rect) {
    float fill = Mathf::Clamp01(fillAmount);
    Color c = drawColor(ctx.alpha);
    if (fill <= 0 || c.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    // Square root of the area scale: doubling both axes gives a determinant of 4 and so 2 pixels
    // per unit. fabs covers mirrored transforms.
    float ppu = std::sqrt(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
    BuildOutline(ctx.outline, rect, ppu);
    const std::vector<Vector2>* outline = &ctx.outline;
    if (fill < 1) {
        ClipRightOf(ctx.outline, rect.x + rect.width * fill, ctx.clipped);
        outline = &ctx.clipped;
    }
    if (outline->size() < 3) return;
    ShapeParams p;
    p.transform = toScreen;
    p.color = c;
    if (texture != NoTexture) {
        // u runs left to right, v top to bottom over the whole rectangle (fill keeps the mapping).
        p.uv = {1 / rect.width, 0, 0, -1 / rect.height, -rect.x / rect.width, 1 + rect.y / rect.height};
        // Flushing first keeps earlier shapes underneath and out of the textured submission. With
        // rect.y -20 and height 40, y -20 maps to v 1 and y 20 to v 0.
        ctx.Flush();
        VertexBuffer& b = ctx.batch;
        Shapes::ConvexPolygon(b, *outline, p);
        ctx.backend.Submit(b, texture);
        b.Clear();
        return;
    }
    Shapes::ConvexPolygon(ctx.batch, *outline, p);
}

// Rounded corners and the unfilled part still count as hits. In a 100 by 50 ellipse the offset
// (40, 20) gives 0.64 + 0.64 = 1.28, a miss.
bool UIImage::HitTest(Vector2 local, const Rect& r) const {
    if (!r.Contains(local)) return false;
    if (shape != UIShape::Circle) return true;
    Vector2 d = local - r.center();
    float rx = r.width / 2, ry = r.height / 2;
    if (rx <= 0 || ry <= 0) return false;
    return (d.x * d.x) / (rx * rx) + (d.y * d.y) / (ry * ry) <= 1.0f;
}

void UIImage::Fields(FieldVisitor& v) {
    UIGraphic::Fields(v);
    SR_FIELD(v, shape);
    SR_FIELD(v, cornerRadius);
    SR_FIELD(v, fillAmount);
}

}  // namespace engine
