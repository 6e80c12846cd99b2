/*
 * Builds circles, rounded boxes, capsules and convex outlines as triangles, and measures areas. A
 * shape works out its points in local space, sends them through AddPoint for position and uv, and
 * numbers its triangles from the index of its own first vertex, so many shapes can share one
 * buffer. Curves get their point count from SegmentsForRadius, which is given the radius after
 * OutputScale has converted it to output units.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The square root of the area factor is an average scale: stretching by 2 and 8 gives 4. The
// absolute value keeps mirrored transforms, whose determinant is negative, from producing NaN.
float OutputScale(const Affine2D& t) {
    return std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}

int AddPoint(VertexBuffer& out, Vector2 local, Color32 color, const ShapeParams& p) {
    return Shapes::AddVertexLocal(out, local, color, p);
}

// Emits a centre vertex and closes a fan over the perimeter vertices [first, first + count).
void CloseFan(VertexBuffer& out, int centre, int first, int count) {
    // The modulo joins the last perimeter vertex back to the first; with four vertices the last
    // triangle uses 3 and 0.
    for (int i = 0; i < count; ++i) out.AddTriangle(centre, first + i, first + (i + 1) % count);
}

// Appends points of an arc around `c` from angle a0 to a1 (degrees), `steps` + 1 points.
// The direction is turned by a fixed rotation per step: two trig calls per arc, not per point.
void AddArc(VertexBuffer& out, Vector2 c, float r, float a0, float a1, int steps, Color32 color,
            const ShapeParams& p) {
    const float step = (a1 - a0) * Deg2Rad / static_cast<float>(steps);
    const float cs = std::cos(step), sn = std::sin(step);
    float dx = std::cos(a0 * Deg2Rad), dy = std::sin(a0 * Deg2Rad);
    // Both end points are emitted, so the next arc can simply follow and the fan bridges the gap
    // between them with a straight side.
    for (int i = 0; i <= steps; ++i) {
        AddPoint(out, {c.x + dx * r, c.y + dy * r}, color, p);
        // The old dx is still needed for dy, hence the temporary.
        float nx = dx * cs - dy * sn;
        dy = dx * sn + dy * cs;
        dx = nx;
    }
}

}  // namespace

int Shapes::SegmentsForRadius(float outputRadius) {
    constexpr int kMin = 8, kMax = 64;
    // Written as a negated test so that NaN also ends here and never reaches the cast to int.
    if (!(outputRadius > 0.5f)) return kMin;
    // A chord of angle a deviates r * (1 - cos(a / 2)) from the arc; keeping that under half a
    // pixel gives a ~ 2 / sqrt(r), so n = 2 pi / a = pi * sqrt(r).
    int n = static_cast<int>(std::ceil(Pi * std::sqrt(outputRadius)));
    // A radius of 4 gives 7, raised to 8; a radius of 100 gives 32. Above roughly 415 the upper
    // limit takes over and chords stray more than half a pixel.
    return std::clamp(n, kMin, kMax);
}

void Shapes::Circle(VertexBuffer& out, Vector2 center, float radius, const ShapeParams& p, int segments) {
    if (!(radius > 0)) return;
    // Counts below 3 cannot enclose an area, so they, like the default 0, select the automatic
    // count.
    if (segments < 3) segments = SegmentsForRadius(radius * OutputScale(p.transform));
    Color32 color = Color32::From(p.color);
    int centre = AddPoint(out, center, color, p);
    int first = out.vertexCount();
    const float cs = std::cos(2 * Pi / static_cast<float>(segments)),
                sn = std::sin(2 * Pi / static_cast<float>(segments));
    // The walk stops one step short of a full turn; CloseFan joins the ends without a duplicate
    // vertex.
    float dx = 1, dy = 0;
    for (int i = 0; i < segments; ++i) {
        AddPoint(out, {center.x + dx * radius, center.y + dy * radius}, color, p);
        float nx = dx * cs - dy * sn;
        dy = dx * sn + dy * cs;
        dx = nx;
    }
    CloseFan(out, centre, first, segments);
}

void Shapes::RoundedBox(VertexBuffer& out, Vector2 center, Vector2 size, float cornerRadius,
                        const ShapeParams& p) {
    float hw = std::fabs(size.x) * 0.5f, hh = std::fabs(size.y) * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    Color32 color = Color32::From(p.color);
    float r = std::clamp(cornerRadius, 0.0f, std::min(hw, hh));
    // With no visible rounding, four corners and two triangles suffice, without a centre vertex.
    if (r <= 1e-6f) {
        int a = AddPoint(out, {center.x - hw, center.y - hh}, color, p);
        AddPoint(out, {center.x + hw, center.y - hh}, color, p);
        AddPoint(out, {center.x + hw, center.y + hh}, color, p);
        AddPoint(out, {center.x - hw, center.y + hh}, color, p);
        out.AddTriangle(a, a + 1, a + 2);
        out.AddTriangle(a, a + 2, a + 3);
        return;
    }
    // Each corner is a quarter of a circle: an output radius of 100 gives 32 segments, so 8 steps
    // and 9 points per corner.
    int steps = std::max(2, SegmentsForRadius(r * OutputScale(p.transform)) / 4);
    int centre = AddPoint(out, center, color, p);
    int first = out.vertexCount();
    float ix = hw - r, iy = hh - r;
    // The corners must follow one another in this angular order, or the fan's triangles would
    // cross the box. ix and iy place the arc centres, so a half width of 2 with radius 0.5 puts
    // them 1.5 from the middle.
    AddArc(out, {center.x + ix, center.y + iy}, r, 0, 90, steps, color, p);
    AddArc(out, {center.x - ix, center.y + iy}, r, 90, 180, steps, color, p);
    AddArc(out, {center.x - ix, center.y - iy}, r, 180, 270, steps, color, p);
    AddArc(out, {center.x + ix, center.y - iy}, r, 270, 360, steps, color, p);
    CloseFan(out, centre, first, out.vertexCount() - first);
}

void Shapes::Capsule(VertexBuffer& out, Vector2 a, Vector2 b, float radius, const ShapeParams& p) {
    if (!(radius > 0)) return;
    Vector2 d = b - a;
    // Ends less than a millionth apart give no dependable direction for the caps.
    if (d.sqrMagnitude() < 1e-12f) {
        Circle(out, a, radius, p);
        return;
    }
    float angle = std::atan2(d.y, d.x) * Rad2Deg;
    int steps = std::max(4, SegmentsForRadius(radius * OutputScale(p.transform)) / 2);
    Color32 color = Color32::From(p.color);
    int centre = AddPoint(out, (a + b) * 0.5f, color, p);
    int first = out.vertexCount();
    // For a at (0, 0) and b at (2, 0) the angle is 0: the first cap runs from below b to above it,
    // the second from above a to below it, and the fan closes both long sides.
    AddArc(out, b, radius, angle - 90, angle + 90, steps, color, p);
    AddArc(out, a, radius, angle + 90, angle + 270, steps, color, p);
    CloseFan(out, centre, first, out.vertexCount() - first);
}

void Shapes::ConvexPolygon(VertexBuffer& out, std::span<const Vector2> outline, const ShapeParams& p) {
    if (outline.size() < 3) return;
    Color32 color = Color32::From(p.color);
    int first = out.vertexCount();
    for (Vector2 v : outline) AddPoint(out, v, color, p);
    int n = static_cast<int>(outline.size());
    // Five points give (0, 1, 2), (0, 2, 3) and (0, 3, 4), always two triangles fewer than points.
    for (int i = 1; i + 1 < n; ++i) out.AddTriangle(first, first + i, first + i + 1);
}

float Shapes::SignedArea(std::span<const Vector2> outline) {
    double sum = 0;
    size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % n];
        // Sums cross products of neighbouring points, in double because large terms can cancel.
        // The unit square from (0, 0) through (1, 0) adds up to 2, halved to 1. An empty outline
        // skips the loop and yields 0.
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(sum * 0.5);
}

float Shapes::TriangleArea(const VertexBuffer& buffer, int firstIndex) {
    double sum = 0;
    // firstIndex must be the start of a triangle, or the corners are grouped wrongly. Negative
    // values count as 0, and an incomplete last triple is ignored.
    for (size_t i = static_cast<size_t>(std::max(0, firstIndex)); i + 2 < buffer.indices.size(); i += 3) {
        Vector2 a = buffer.vertices[static_cast<size_t>(buffer.indices[i])].position;
        Vector2 b = buffer.vertices[static_cast<size_t>(buffer.indices[i + 1])].position;
        Vector2 c = buffer.vertices[static_cast<size_t>(buffer.indices[i + 2])].position;
        // The absolute value per triangle stops opposite windings from cancelling; overlapping
        // triangles are counted twice.
        sum += std::fabs(static_cast<double>(Vector2::Cross(b - a, c - a))) * 0.5;
    }
    return static_cast<float>(sum);
}

}  // namespace engine
