// Cutting textured triangles along integer uv lines (see Shapes::SplitForTiling).
#include <cmath>

#include "engine/render/Shapes.h"

namespace engine {
namespace {

// Clipping a triangle by four lines adds at most one vertex per line, so 7 are needed and 16
// leaves room.
constexpr int kMaxClip = 16;
constexpr float kMaxCellsPerTriangle = 4096;

Vertex Mix(const Vertex& a, const Vertex& b, float t) {
    auto mixByte = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    return {a.position + (b.position - a.position) * t,
            {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g), mixByte(a.color.b, b.color.b),
             mixByte(a.color.a, b.color.a)},
            a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of the polygon where sign * (uv[axis] - limit) >= 0.
int ClipAxis(const Vertex* in, int count, Vertex* out, int axis, float limit, float sign) {
    // Walks the edges, keeping inside vertices and adding a mixed one where an edge crosses the
    // limit. There the signs of da and db differ, so the division is never by zero: u from 0.5 to
    // 1.5 cut at 1 gives 0.5 / (0.5 + 0.5) = 0.5. out must not be the same array as in.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % count];
        float da = sign * ((axis == 0 ? a.uv.x : a.uv.y) - limit);
        float db = sign * ((axis == 0 ? b.uv.x : b.uv.y) - limit);
        if (da >= 0 && n < kMaxClip) out[n++] = a;
        if ((da >= 0) != (db >= 0) && n < kMaxClip) out[n++] = Mix(a, b, da / (da - db));
    }
    return n;
}

float UvArea(const Vertex* poly, int count) {
    float sum = 0;
    for (int i = 0; i < count; ++i) sum += Vector2::Cross(poly[i].uv, poly[(i + 1) % count].uv);
    return std::fabs(sum) * 0.5f;
}

// Appends the polygon as a fan, which needs it convex; a clipped triangle is. Subtracting the
// cell's corner moves uv 2.25 in cell 2 to 0.25, and the clamp removes rounding that would land
// just outside 0..1.
void EmitShifted(VertexBuffer& buf, const Vertex* poly, int count, float cu, float cv, bool clamp) {
    int first = buf.vertexCount();
    for (int i = 0; i < count; ++i) {
        Vertex v = poly[i];
        v.uv = {v.uv.x - cu, v.uv.y - cv};
        if (clamp) v.uv = {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
        buf.vertices.push_back(v);
    }
    for (int i = 1; i + 1 < count; ++i) buf.AddTriangle(first, first + i, first + i + 1);
}

}  // namespace

// Replaces the triangles from firstIndex on with pieces that each stay inside one uv cell. Those
// triangles may refer only to vertices from firstVertex on, since their indices are rebased by it.
// Both tails are copied to scratch before being cut off, because the pieces are written in their
// place.
void Shapes::SplitForTiling(VertexBuffer& buf, int firstVertex, int firstIndex) {
    if (firstVertex < 0 || firstIndex < 0 || static_cast<size_t>(firstIndex) >= buf.indices.size()) return;
    std::vector<Vertex>& src = buf.scratchVertices;
    std::vector<int>& tris = buf.scratchIndices;
    src.assign(buf.vertices.begin() + firstVertex, buf.vertices.end());
    tris.assign(buf.indices.begin() + firstIndex, buf.indices.end());
    buf.vertices.resize(static_cast<size_t>(firstVertex));
    buf.indices.resize(static_cast<size_t>(firstIndex));

    Vertex polyA[kMaxClip], polyB[kMaxClip];
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vertex tri[3] = {src[static_cast<size_t>(tris[t] - firstVertex)],
                               src[static_cast<size_t>(tris[t + 1] - firstVertex)],
                               src[static_cast<size_t>(tris[t + 2] - firstVertex)]};
        float minU = std::min({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
        float maxU = std::max({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
        float minV = std::min({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
        float maxV = std::max({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
        float u0 = std::floor(minU), v0 = std::floor(minV);
        // Taking 1 off the ceiling avoids an empty cell when the triangle ends on a grid line: u
        // from 0 to 2 covers cells 0 and 1. The max keeps one cell when all u are the same whole
        // number, where 3 would otherwise give 2.
        float u1 = std::max(u0, std::ceil(maxU) - 1), v1 = std::max(v0, std::ceil(maxV) - 1);
        // A span of 64 by 64 cells is still cut; beyond that the triangle keeps its original uvs.
        if ((u1 - u0 + 1) * (v1 - v0 + 1) > kMaxCellsPerTriangle) {
            EmitShifted(buf, tri, 3, 0, 0, false);  // absurd tiling: keep the triangle rather than explode
            continue;
        }
        for (float cu = u0; cu <= u1; cu += 1) {
            for (float cv = v0; cv <= v1; cv += 1) {
                // The two arrays take turns as input and output, so after four cuts the result is
                // in polyB.
                int n = ClipAxis(tri, 3, polyA, 0, cu, 1);
                n = ClipAxis(polyA, n, polyB, 0, cu + 1, -1);
                n = ClipAxis(polyB, n, polyA, 1, cv, 1);
                n = ClipAxis(polyA, n, polyB, 1, cv + 1, -1);
                // Slivers along a grid line have no area; dropping them keeps the count honest.
                if (n >= 3 && UvArea(polyB, n) > 1e-7f) EmitShifted(buf, polyB, n, cu, cv, true);
            }
        }
    }
}

}  // namespace engine
