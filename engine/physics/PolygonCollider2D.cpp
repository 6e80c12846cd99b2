/*
 * Turns an editable outline into the convex polygon shapes that a physics body can carry.
 * setPoints replaces the outline, and CreatePrimitive goes through it, so both end in Rebuild.
 * BuildShapes hands out the pieces and calls Split only when the points or the offset differ from
 * those of the last split, or when that split gave nothing. The cache fields are mutable because
 * building is a const operation.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ConvexDecomposition.h"

SR_REGISTER_COMPONENT(engine::PolygonCollider2D);

namespace engine {

// Default outline: a unit square.
PolygonCollider2D::PolygonCollider2D()
    : points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::setPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    Rebuild();
}

void PolygonCollider2D::CreatePrimitive(int sides, Vector2 scale, Vector2 offset) {
    if (sides < 3) {
        Log::Error("PolygonCollider2D.CreatePrimitive: a polygon needs at least 3 sides");
        return;
    }
    std::vector<Vector2> pts;
    for (int i = 0; i < sides; ++i) {
        // Starts at the top and goes counter-clockwise for positive scales, with scale as the full
        // width: 4 sides at scale 1 give (0, 0.5), (-0.5, 0), (0, -0.5), (0.5, 0).
        float a = (90.0f + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * Deg2Rad;
        pts.push_back(offset + Vector2{std::cos(a) * 0.5f * scale.x, std::sin(a) * 0.5f * scale.y});
    }
    setPoints(std::move(pts));
}

void PolygonCollider2D::BuildShapes(ColliderShapeList& out) const {
    // Rebuilt whenever the body is (a thrown weapon changes its layer): the pieces of the same
    // outline are kept rather than split again.
    if (builtFor_ == points_ && builtOffset_ == offset() && !built_.empty()) {
        for (const ColliderShape& s : built_) out.push_back(s);
        return;
    }
    // Split appends to its list, so the old pieces must go first.
    built_.clear();
    Split(built_);
    builtFor_ = points_;
    builtOffset_ = offset();
    for (const ColliderShape& s : built_) out.push_back(s);
}

void PolygonCollider2D::Split(ColliderShapeList& out) const {
    std::vector<Vector2> outline;
    outline.reserve(points_.size());
    for (Vector2 p : points_) outline.push_back(p + offset());
    std::vector<ConvexPiece> pieces;
    if (!DecomposeConvex(outline, ColliderShape::MaxVertices, pieces)) {
        std::string who = gameObject() ? gameObject()->name() : std::string("?");
        if (outline.size() < 3) {
            Log::Warning("PolygonCollider2D on '" + who + "': fewer than 3 distinct points; no shape");
            return;
        }
        Log::Warning("PolygonCollider2D on '" + who +
                     "': outline is self-intersecting or degenerate; using its convex hull");
        std::vector<Vector2> hull = ConvexHull(outline);
        if (hull.size() < 3) return;
        // A hull of more than 8 points is fanned into pieces of at most 8.
        for (size_t start = 1; start + 1 < hull.size(); start += ColliderShape::MaxVertices - 2) {
            // Every piece fans out from hull[0]. With a limit of 8, a hull of 10 points gives 0, 1
            // to 7 and then 0, 7, 8, 9: stepping by 6 repeats point 7, so no gap opens between
            // them.
            ConvexPiece piece;
            piece.vertices.push_back(hull[0]);
            for (size_t k = start; k < hull.size() && piece.vertices.size() < ColliderShape::MaxVertices; ++k)
                piece.vertices.push_back(hull[k]);
            pieces.push_back(std::move(piece));
        }
    }
    for (const ConvexPiece& piece : pieces) {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Polygon;
        s.count = static_cast<int>(piece.vertices.size());
        for (size_t i = 0; i < piece.vertices.size() && i < ColliderShape::MaxVertices; ++i)
            s.vertices[i] = piece.vertices[i];
        out.push_back(s);
    }
}

// The visitor may write points_ directly, past setPoints; BuildShapes still notices, because it
// compares the points themselves.
void PolygonCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    SR_FIELD_NAMED(v, "points", points_);
}

}  // namespace engine
