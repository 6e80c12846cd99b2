/*
 * Draws one shape per object into the batch supplied by the render context. Render drops
 * transparent and out-of-view shapes, then lets Shapes build boxes, circles and capsules afresh on
 * each call. Polygons take another path: their triangle indices are kept between calls, and
 * setPoints and Fields mark them stale.
 */
#include "engine/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Shapes.h"

SR_REGISTER_COMPONENT(engine::ShapeRenderer);

namespace engine {

void ShapeRenderer::setPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    trianglesDirty_ = true;
}

// Boxes and capsules use half the diagonal, so a size of 3 by 4 gives 2.5. A polygon ignores size
// and uses its farthest point from the local origin, which Render later shifts by offset.
float ShapeRenderer::LocalRadius() const {
    switch (shape) {
        case ShapeKind::Circle:
            return std::fabs(size.x) * 0.5f;
        case ShapeKind::RoundedBox:
        case ShapeKind::Capsule:
            return Vector2(std::fabs(size.x), std::fabs(size.y)).magnitude() * 0.5f;
        case ShapeKind::Polygon: {
            float r2 = 0;
            for (Vector2 v : points_) r2 = std::max(r2, v.sqrMagnitude());
            return std::sqrt(r2);
        }
    }
    return 0;
}

void ShapeRenderer::Render(RenderContext& context) {
    if (color.a <= 0) return;
    ShapeParams p;
    p.color = color;
    // The flip is part of the transform, so it mirrors the offset too: with flipX, an offset of
    // (2, 0) lands where (-2, 0) would.
    Affine2D flip = Affine2D::TRS({0, 0}, 0, {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    p.transform = LocalToScreen(context) * flip;
    // Off-screen shapes cost a bounds check, not a tessellation.
    const Affine2D& t = p.transform;
    // Takes the longer of the two transformed unit axes; a scale of 2 by 3 gives 3.
    float maxScale = std::sqrt(std::max(t.a * t.a + t.b * t.b, t.c * t.c + t.d * t.d));
    if (!context.IsVisible(t.Point(offset), LocalRadius() * maxScale)) return;

    VertexBuffer& out = context.Batch();
    switch (shape) {
        case ShapeKind::RoundedBox:
            Shapes::RoundedBox(out, offset, size, cornerRadius, p);
            break;
        case ShapeKind::Circle:
            Shapes::Circle(out, offset, std::fabs(size.x) * 0.5f, p);
            break;
        case ShapeKind::Capsule: {
            // Along the longer side; the shorter side is the diameter.
            float w = std::fabs(size.x), h = std::fabs(size.y);
            // A size of 4 by 2 gives radius 1 and segment ends 1 either side of the centre, so the
            // total length stays 4. Equal sides give a segment of no length, which Shapes::Capsule
            // draws as a circle.
            float r = std::min(w, h) * 0.5f;
            Vector2 half = w > h ? Vector2{w * 0.5f - r, 0} : Vector2{0, h * 0.5f - r};
            Shapes::Capsule(out, offset - half, offset + half, r, p);
            break;
        }
        case ShapeKind::Polygon: {
            if (trianglesDirty_) {
                // Cleared before the attempt, so a bad outline is tried and logged once, not on
                // every draw.
                trianglesDirty_ = false;
                scratch_.Clear();
                triangulationFailed_ = !Shapes::Polygon(scratch_, points_, ShapeParams{});
                // Only the indices are kept. They are applied to points_ below, which relies on
                // Polygon adding one vertex per outline point, in order.
                triangles_.assign(scratch_.indices.begin(), scratch_.indices.end());
                if (triangulationFailed_ && points_.size() >= 3)
                    Log::Warning("ShapeRenderer on '" + gameObject()->name() +
                                 "': polygon outline is degenerate or crosses itself; not drawn");
            }
            if (triangulationFailed_) break;
            Color32 c = Color32::From(color);
            // The batch may already hold other shapes, so indices are shifted: with first at 40,
            // triangle (0, 1, 2) becomes (40, 41, 42).
            int first = out.vertexCount();
            for (Vector2 v : points_) out.AddVertex(p.transform.Point(v + offset), c);
            for (size_t i = 0; i + 2 < triangles_.size(); i += 3)
                out.AddTriangle(first + triangles_[i], first + triangles_[i + 1], first + triangles_[i + 2]);
            break;
        }
    }
}

// Each visit costs a polygon one new triangulation at its next visible draw, and a bad outline is
// logged again.
void ShapeRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    SR_FIELD(v, shape);
    SR_FIELD(v, size);
    SR_FIELD(v, cornerRadius);
    SR_FIELD(v, offset);
    SR_FIELD(v, color);
    SR_FIELD(v, flipX);
    SR_FIELD(v, flipY);
    SR_FIELD_NAMED(v, "points", points_);
    trianglesDirty_ = true;  // a loader may have changed the outline
}

}  // namespace engine
