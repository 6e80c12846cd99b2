// Ear clipping for simple (possibly concave) polygons.
#include <cmath>

#include "engine/render/Shapes.h"

namespace engine {
namespace {

bool SamePoint(Vector2 a, Vector2 b) {
    return (a - b).sqrMagnitude() < 1e-12f;
}

// Inclusive of the edges: a vertex lying on the candidate diagonal must block the ear.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    float d1 = Vector2::Cross(b - a, p - a);
    float d2 = Vector2::Cross(c - b, p - b);
    float d3 = Vector2::Cross(a - c, p - c);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

}  // namespace

bool Shapes::Polygon(VertexBuffer& out, std::span<const Vector2> outline, const ShapeParams& p) {
    const int n = static_cast<int>(outline.size());
    if (n < 3) return false;
    float area = SignedArea(outline);
    if (std::fabs(area) < 1e-10f) return false;

    const int firstVertex = out.vertexCount();
    const size_t firstIndex = out.indices.size();
    Color32 color = Color32::From(p.color);
    for (Vector2 v : outline) AddVertexLocal(out, v, color, p);

    // Work on a counter-clockwise index ring.
    std::vector<int>& ring = out.scratchIndices;
    ring.clear();
    for (int i = 0; i < n; ++i) ring.push_back(area > 0 ? i : n - 1 - i);

    auto pt = [&](int ringPos) { return outline[static_cast<size_t>(ring[static_cast<size_t>(ringPos)])]; };
    int i = 0, sinceLastEar = 0;
    while (ring.size() > 3) {
        const int m = static_cast<int>(ring.size());
        if (sinceLastEar > m) {
            // A full lap without an ear: the outline crosses itself. Leave the buffer as it was.
            out.vertices.resize(static_cast<size_t>(firstVertex));
            out.indices.resize(firstIndex);
            return false;
        }
        i %= m;
        int ip = (i + m - 1) % m, in = (i + 1) % m;
        Vector2 a = pt(ip), b = pt(i), c = pt(in);
        float cross = Vector2::Cross(b - a, c - b);
        float scale = (b - a).sqrMagnitude() + (c - b).sqrMagnitude();
        if (std::fabs(cross) <= 1e-7f * scale) {
            // Collinear or repeated point: dropping it loses no area.
            ring.erase(ring.begin() + i);
            sinceLastEar = 0;
            continue;
        }
        bool ear = cross > 0;
        for (int k = 0; ear && k < m; ++k) {
            if (k == ip || k == i || k == in) continue;
            Vector2 q = pt(k);
            if (SamePoint(q, a) || SamePoint(q, b) || SamePoint(q, c)) continue;
            if (InTriangle(q, a, b, c)) ear = false;
        }
        if (ear) {
            out.AddTriangle(firstVertex + ring[static_cast<size_t>(ip)],
                            firstVertex + ring[static_cast<size_t>(i)],
                            firstVertex + ring[static_cast<size_t>(in)]);
            ring.erase(ring.begin() + i);
            sinceLastEar = 0;
        } else {
            ++i;
            ++sinceLastEar;
        }
    }
    Vector2 a = pt(0), b = pt(1), c = pt(2);
    if (std::fabs(Vector2::Cross(b - a, c - b)) > 0)
        out.AddTriangle(firstVertex + ring[0], firstVertex + ring[1], firstVertex + ring[2]);
    return true;
}

}  // namespace engine
