#pragma once
// Tessellation of the game's vector shapes into a caller-owned VertexBuffer. Every function
// appends (never clears) and allocates nothing once the buffer has grown to its working size.
//
// Geometry is given in a local space; `ShapeParams::transform` takes it to the output space
// (view pixels when drawing) and `ShapeParams::uv` maps local points to texture coordinates —
// for a tiled fill that is (world transform, then tiling scale), so the pattern stays fixed to
// the world while the object moves.
#include <span>

#include "engine/core/Affine2D.h"
#include "engine/render/VertexBuffer.h"

namespace engine {

struct ShapeParams {
    Affine2D transform;  // local -> output
    Color color = Color::white();
    Affine2D uv = {0, 0, 0, 0, 0, 0};  // local -> uv; the default gives uv (0, 0)
};

enum class LineJoin { Miter, Bevel, Round };
enum class LineCap { Butt, Square, Round };
enum class LineUv { FromParams, Stretch, Tile };

struct LineStyle {
    float width = 0.1f;  // in local units
    LineJoin join = LineJoin::Miter;
    LineCap cap = LineCap::Butt;
    bool loop = false;                  // join the last point back to the first
    Color startColor = Color::white();  // gradient along the length, tinted by params.color
    Color endColor = Color::white();
    LineUv uvMode = LineUv::FromParams;  // Stretch: u 0..1 over the length; Tile: u = length / tileLength
    float tileLength = 1.0f;
    float miterLimit = 4.0f;  // longer miters fall back to a bevel
};

class Shapes {
  public:
    // Segments for a full circle of the given radius in output units (sagitta under half a pixel).
    static int SegmentsForRadius(float outputRadius);

    static void Circle(VertexBuffer& out, Vector2 center, float radius, const ShapeParams& p,
                       int segments = 0);
    // Box of `size` centred on `center`; cornerRadius is clamped to half the smaller side.
    static void RoundedBox(VertexBuffer& out, Vector2 center, Vector2 size, float cornerRadius,
                           const ShapeParams& p);
    // Stadium around the segment a-b (a limb from joint to joint).
    static void Capsule(VertexBuffer& out, Vector2 a, Vector2 b, float radius, const ShapeParams& p);
    // Fan triangulation; the outline must be convex (either winding).
    static void ConvexPolygon(VertexBuffer& out, std::span<const Vector2> outline, const ShapeParams& p);
    // Any simple polygon, by ear clipping (either winding). Returns false and appends nothing
    // for fewer than three points, zero area or a self-intersecting outline.
    static bool Polygon(VertexBuffer& out, std::span<const Vector2> outline, const ShapeParams& p);
    // A line with width through the points; consecutive duplicate points are ignored.
    static void Polyline(VertexBuffer& out, std::span<const Vector2> points, const LineStyle& style,
                         const ShapeParams& p);

    // Re-cuts the triangles appended since (firstVertex, firstIndex) along integer uv lines, so
    // every triangle covers one tile and its uvs lie in [0, 1]. Renderers that clamp texture
    // coordinates then still show a repeating pattern.
    static void SplitForTiling(VertexBuffer& buffer, int firstVertex, int firstIndex);

    // One vertex of a shape: position through the transform, uv through the uv map.
    static int AddVertexLocal(VertexBuffer& out, Vector2 local, Color32 color, const ShapeParams& p) {
        return out.AddVertex(p.transform.Point(local), color, p.uv.Point(local));
    }

    // Positive for counter-clockwise outlines.
    static float SignedArea(std::span<const Vector2> outline);
    // Sum of the triangle areas from firstIndex on, in output units.
    static float TriangleArea(const VertexBuffer& buffer, int firstIndex = 0);
};

}  // namespace engine
