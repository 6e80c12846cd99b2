// Thick lines: one quad per segment, miter joins shared between neighbours, bevel and round
// joins filled on the outer side of the turn.
#include <cmath>

#include "engine/render/Shapes.h"

namespace engine {
namespace {

// Turns d a quarter turn from +x towards +y and keeps its length: {1, 0} gives {0, 1}.
Vector2 Perp(Vector2 d) {
    return {-d.y, d.x};
}
float AngleOf(Vector2 v) {
    return std::atan2(v.y, v.x) * Rad2Deg;
}

}  // namespace

// Copies the points into a scratch list, measures the length, then writes a quad per segment,
// filling joins on the way and round caps last. Fewer than two remaining points, or a width that
// is not above zero (NaN included), add nothing to out.
void Shapes::Polyline(VertexBuffer& out, std::span<const Vector2> points, const LineStyle& style,
                      const ShapeParams& p) {
    std::vector<Vector2>& pts = out.scratchPoints;
    pts.clear();
    // Points within 1e-6 of the last kept one are dropped, because a segment without length has no
    // direction to build a normal from.
    for (Vector2 v : points)
        if (pts.empty() || (v - pts.back()).sqrMagnitude() > 1e-12f) pts.push_back(v);
    if (style.loop && pts.size() > 2 && (pts.front() - pts.back()).sqrMagnitude() <= 1e-12f) pts.pop_back();
    const int n = static_cast<int>(pts.size());
    const float hw = style.width * 0.5f;
    if (n < 2 || !(hw > 0)) return;
    const bool loop = style.loop && n >= 3;
    const int segs = loop ? n : n - 1;

    float total = 0;
    for (int s = 0; s < segs; ++s)
        total += Vector2::Distance(pts[static_cast<size_t>(s)], pts[static_cast<size_t>((s + 1) % n)]);
    // The root of the determinant averages the two axis scales: scaling by 2 and 8 gives 4. arc
    // needs it to choose its step count from the transformed radius.
    const float scale = std::sqrt(std::fabs(p.transform.a * p.transform.d - p.transform.b * p.transform.c));
    const float tile = style.tileLength > 1e-6f ? style.tileLength : 1.0f;

    auto emit = [&](Vector2 local, float dist, float side) {
        float t = total > 0 ? dist / total : 0;
        Color32 color = Color32::From(p.color * Color::Lerp(style.startColor, style.endColor, t));
        Vector2 uv;
        switch (style.uvMode) {
            case LineUv::FromParams:
                uv = p.uv.Point(local);
                break;
            case LineUv::Stretch:
                uv = {t, side};
                break;
            case LineUv::Tile:
                uv = {dist / tile, side};
                break;
        }
        return out.AddVertex(p.transform.Point(local), color, uv);
    };
    auto dir = [&](int s) {
        // Adding segs first lets a loop look back from segment 0: -1 with 4 segments becomes 3.
        s = (s + segs) % segs;
        return (pts[static_cast<size_t>((s + 1) % n)] - pts[static_cast<size_t>(s)]).normalized();
    };
    // Miter offset at a join between normals n0 and n1; false means "use a bevel/round join".
    auto miter = [&](Vector2 n0, Vector2 n1, Vector2& offset) {
        if (style.join != LineJoin::Miter) return false;
        Vector2 m = n0 + n1;
        if (m.sqrMagnitude() < 1e-8f) return false;
        m = m.normalized();
        // c is the cosine of half the turn, so dividing by it reaches the corner: a 90 degree turn
        // gives c = 0.707 and an offset of 1.414 * hw.
        float c = Vector2::Dot(m, n0);
        // A limit of 4 refuses c below 0.25, which is a turn sharper than about 151 degrees.
        if (c < 1.0f / std::max(1.0f, style.miterLimit)) return false;
        offset = m * (hw / c);
        return true;
    };
    auto arc = [&](Vector2 centre, float dist, Vector2 from, Vector2 to, float sweep) {
        // full counts the segments of a whole circle: with 32 of them a step covers 11.25 degrees,
        // so a 90 degree sweep takes 8 steps.
        int full = SegmentsForRadius(hw * scale);
        int steps =
            std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (360.0f / static_cast<float>(full)))));
        int c = emit(centre, dist, 0.5f);
        float a0 = AngleOf(from);
        int prev = emit(centre + from, dist, 0.5f);
        for (int i = 1; i <= steps; ++i) {
            float a = (a0 + sweep * static_cast<float>(i) / static_cast<float>(steps)) * Deg2Rad;
            // The last step uses `to` itself, not a recomputed angle, so the fan ends exactly on
            // the quad's corner.
            int v = i == steps ? emit(centre + to, dist, 0.5f)
                               : emit(centre + Vector2{std::cos(a), std::sin(a)} * hw, dist, 0.5f);
            out.AddTriangle(c, prev, v);
            prev = v;
        }
    };

    float dist = 0;
    for (int s = 0; s < segs; ++s) {
        Vector2 a = pts[static_cast<size_t>(s)], b = pts[static_cast<size_t>((s + 1) % n)];
        Vector2 d = dir(s), nrm = Perp(d);
        float len = Vector2::Distance(a, b);
        bool hasPrev = loop || s > 0, hasNext = loop || s < segs - 1;
        Vector2 offA = nrm * hw, offB = nrm * hw;
        // The result can be ignored: a refused miter leaves offA as the plain normal, and the
        // previous segment fills that join. Both segments pass the same two normals, so an
        // accepted miter gives them the same corners.
        if (hasPrev) miter(Perp(dir(s - 1)), nrm, offA);
        bool endMiter = hasNext && miter(nrm, Perp(dir(s + 1)), offB);
        Vector2 a2 = a, b2 = b;
        if (!loop && style.cap == LineCap::Square) {
            if (s == 0) a2 = a - d * hw;
            if (s == segs - 1) b2 = b + d * hw;
        }
        int v0 = emit(a2 + offA, dist, 0);
        int v1 = emit(a2 - offA, dist, 1);
        int v2 = emit(b2 + offB, dist + len, 0);
        int v3 = emit(b2 - offB, dist + len, 1);
        out.AddTriangle(v0, v1, v3);
        out.AddTriangle(v0, v3, v2);
        dist += len;

        if (hasNext && !endMiter) {
            Vector2 dn = dir(s + 1);
            // Going along +x and then +y has a positive cross product, a turn towards the normal,
            // so the gap opens on the opposite side and side is -1.
            float side = Vector2::Cross(d, dn) > 0 ? -1.0f : 1.0f;  // the outer side of the turn
            Vector2 oa = nrm * (hw * side), ob = Perp(dn) * (hw * side);
            if (style.join == LineJoin::Round) {
                arc(b, dist, oa, ob, Vector2::SignedAngle(oa, ob));
            } else {
                out.AddTriangle(emit(b, dist, 0.5f), emit(b + oa, dist, 0.5f), emit(b + ob, dist, 0.5f));
            }
        }
    }
    if (!loop && style.cap == LineCap::Round) {
        Vector2 n0 = Perp(dir(0)) * hw, n1 = Perp(dir(segs - 1)) * hw;
        // Sweeping +180 from n0 passes behind the start; the end cap begins at -n1 so that the
        // same sweep passes in front of it.
        arc(pts.front(), 0, n0, -n0, 180);
        arc(pts.back(), total, -n1, n1, 180);
    }
}

}  // namespace engine
