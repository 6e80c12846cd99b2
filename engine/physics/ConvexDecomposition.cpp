/*
 * Turns an outline into convex pieces, working on a cleaned copy that is put in counter-clockwise
 * order first, because the turn tests below read a positive cross product as a left turn.
 * DecomposeConvex drives the rest: clean, orient, reject flat or self-crossing input, clip ears
 * into index triangles, then merge triangles back together. Triangles hold indices into the
 * cleaned points, so shared edges can be matched exactly instead of by comparing floats.
 * ConvexHull stands apart and accepts points in any order.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twice the signed area of triangle o, a, b: positive when the path turns left at a. For (0,0),
// (1,0), (0,1) it is 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return Vector2::Cross(a - o, b - o);
}

// Tolerance for "turns left" tests, relative to the outline's size.
float AreaEpsilon(std::span<const Vector2> pts) {
    float ext = 0;
    for (Vector2 p : pts) ext = std::max({ext, std::fabs(p.x), std::fabs(p.y)});
    // Cross products grow with the square of the coordinates, and so does their rounding error.
    // With a largest coordinate of 10 the tolerance is 1e-5; at 1 or below it stays at 1e-7.
    return 1e-7f * std::max(1.0f, ext * ext);
}

bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c, float eps) {
    // Closed triangle: points on an edge count as inside (they would make a bad ear).
    return Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps;
}

// True only for a proper crossing, where each segment has its ends strictly on opposite sides of
// the other. Segments that merely touch or lie on one line give a zero and don't count.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool IsSimple(const std::vector<Vector2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

}  // namespace

float SignedArea(std::span<const Vector2> outline) {
    double a = 0;
    size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 p = outline[i], q = outline[(i + 1) % n];
        // Shoelace sum, kept in double because large products nearly cancel. The unit square from
        // (0,0) counter-clockwise adds 0 + 1 + 1 + 0, which halves to 1.
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a * 0.5);
}

// Checks the turn at each corner only, so a clockwise polygon fails, and one that winds round
// twice would pass. DecomposeConvex therefore runs IsSimple before relying on it.
bool IsConvex(std::span<const Vector2> polygon) {
    size_t n = polygon.size();
    if (n < 3) return false;
    float eps = AreaEpsilon(polygon);
    for (size_t i = 0; i < n; ++i)
        if (Cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]) < -eps) return false;
    return true;
}

std::vector<Vector2> CleanOutline(std::span<const Vector2> outline, float tolerance) {
    std::vector<Vector2> pts;
    pts.reserve(outline.size());
    // Compares with the last point kept, not the last one read, so a run of tiny steps still
    // yields a point once it has moved far enough.
    for (Vector2 p : outline)
        if (pts.empty() || (p - pts.back()).sqrMagnitude() > tolerance * tolerance) pts.push_back(p);
    while (pts.size() > 1 && (pts.front() - pts.back()).sqrMagnitude() <= tolerance * tolerance)
        pts.pop_back();
    // Drop collinear points until none is left (each removal can expose another).
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            size_t n = pts.size();
            Vector2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
            float len = (c - a).magnitude();
            // The cross product is the length of a-c times b's distance from that line, so this
            // tests the distance against the tolerance. With a = (0,0), b = (1,0.00005), c = (2,0)
            // it is 0.0001 against a limit of 0.0002, and b goes.
            if (std::fabs(Cross(a, b, c)) <= tolerance * std::max(len, tolerance)) {
                // Collinear, or a spike folding back on itself.
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                // Looks again at the point that slid into this slot. At i = 0 the unsigned value
                // wraps, and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    return pts;
}

// Monotone chain: sort by x then y, build the lower side left to right, then the upper side right
// to left. Fewer than three distinct points come back as they are, and points all on one line
// shrink to the two ends.
std::vector<Vector2> ConvexHull(std::span<const Vector2> points) {
    std::vector<Vector2> p(points.begin(), points.end());
    std::sort(p.begin(), p.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<Vector2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The limit t keeps the upper pass from popping the finished lower chain, whose last point is
    // where it starts.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The upper pass ends on the starting point again, so the last entry is dropped.
    h.resize(k - 1);
    return h;
}

bool DecomposeConvex(std::span<const Vector2> outline, int maxVertices, std::vector<ConvexPiece>& out) {
    out.clear();
    std::vector<Vector2> pts = CleanOutline(outline);
    if (pts.size() < 3) return false;
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    if (std::fabs(SignedArea(pts)) <= AreaEpsilon(pts)) return false;
    if (!IsSimple(pts)) return false;
    if (IsConvex(pts) && static_cast<int>(pts.size()) <= maxVertices) {
        out.push_back({pts});
        return true;
    }
    const float eps = AreaEpsilon(pts);

    // Ear clipping into triangles of vertex indices.
    std::vector<int> remaining(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) remaining[i] = static_cast<int>(i);
    std::vector<std::vector<int>> polys;
    while (remaining.size() > 3) {
        size_t n = remaining.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            int ia = remaining[(i + n - 1) % n], ib = remaining[i], ic = remaining[(i + 1) % n];
            Vector2 a = pts[static_cast<size_t>(ia)], b = pts[static_cast<size_t>(ib)],
                    c = pts[static_cast<size_t>(ic)];
            if (Cross(a, b, c) <= eps) continue;  // reflex or flat corner
            bool empty = true;
            for (int j : remaining) {
                if (j == ia || j == ib || j == ic) continue;
                Vector2 p = pts[static_cast<size_t>(j)];
                if (p == a || p == b || p == c) continue;
                if (PointInTriangle(p, a, b, c, eps)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            polys.push_back({ia, ib, ic});
            // The erase makes n and i stale, so the scan restarts from the first corner.
            remaining.erase(remaining.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;  // not a simple outline after all
    }
    polys.push_back(remaining);

    // Greedy merge across shared diagonals while convex and small enough.
    auto polyPoints = [&](const std::vector<int>& idx) {
        std::vector<Vector2> v;
        v.reserve(idx.size());
        for (int i : idx) v.push_back(pts[static_cast<size_t>(i)]);
        return v;
    };
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t p1 = 0; p1 < polys.size() && !merged; ++p1) {
            for (size_t p2 = p1 + 1; p2 < polys.size() && !merged; ++p2) {
                const auto& A = polys[p1];
                const auto& B = polys[p2];
                for (size_t i = 0; i < A.size() && !merged; ++i) {
                    int u = A[i], v = A[(i + 1) % A.size()];
                    for (size_t j = 0; j < B.size(); ++j) {
                        // Both polygons run counter-clockwise, so a shared edge goes u to v in one
                        // and v to u in the other.
                        if (B[j] != v || B[(j + 1) % B.size()] != u) continue;
                        // A from v round to u, then B's vertices after u up to (not including) v.
                        std::vector<int> m;
                        for (size_t k = 0; k < A.size(); ++k) m.push_back(A[(i + 1 + k) % A.size()]);
                        // Skips B's v and u, which A already supplied. A = {0,1,2} and B = {0,2,3}
                        // share edge 2-0 and give {0,1,2,3}.
                        for (size_t k = 2; k < B.size(); ++k) m.push_back(B[(j + k) % B.size()]);
                        if (static_cast<int>(m.size()) > maxVertices) break;
                        auto mp = polyPoints(m);
                        if (!IsConvex(mp)) break;
                        polys[p1] = std::move(m);
                        // p2 is greater than p1, so the slot just written doesn't move. B no
                        // longer refers to the same polygon, which is why merged ends all the
                        // loops and the search starts over.
                        polys.erase(polys.begin() + static_cast<long>(p2));
                        merged = true;
                        break;
                    }
                }
            }
        }
    }
    for (auto& idx : polys) {
        auto v = CleanOutline(polyPoints(idx));
        // Pieces that cleaning reduced to slivers are left out; if none remains, the result is
        // false.
        if (v.size() >= 3 && SignedArea(v) > eps) out.push_back({std::move(v)});
    }
    return !out.empty();
}

}  // namespace engine
