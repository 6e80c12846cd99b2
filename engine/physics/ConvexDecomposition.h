#pragma once
// Splits a simple polygon outline into convex pieces of at most `maxVertices` vertices:
// ear clipping into triangles, then greedy merging of neighbours across shared diagonals while
// the union stays convex (Hertel–Mehlhorn style).
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ConvexPiece {
    std::vector<Vector2> vertices;  // counter-clockwise
};

// Signed area, positive for counter-clockwise outlines.
float SignedArea(std::span<const Vector2> outline);
bool IsConvex(std::span<const Vector2> polygon);
// Removes repeated and collinear points (tolerance in world units).
std::vector<Vector2> CleanOutline(std::span<const Vector2> outline, float tolerance = 1e-4f);
// Returns false for outlines that are degenerate or not simple (out is then empty).
bool DecomposeConvex(std::span<const Vector2> outline, int maxVertices, std::vector<ConvexPiece>& out);
// Convex hull, counter-clockwise (fallback for bad outlines).
std::vector<Vector2> ConvexHull(std::span<const Vector2> points);

}  // namespace engine
