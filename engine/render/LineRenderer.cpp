/*
 * Turns a list of points into a flat stroked line on each Render. The setters only edit
 * positions_; Render drops z into points_, packs the public settings into a LineStyle, chooses the
 * transform and has Shapes append triangles to the batch for the line's texture.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

SR_REGISTER_COMPONENT(engine::LineRenderer);

namespace engine {

// A negative count is treated as 0 and empties the line.
void LineRenderer::setPositionCount(int count) {
    positions_.resize(static_cast<size_t>(std::max(0, count)));
}

// An index out of range yields a default Vector3 instead of failing.
Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

// Never grows the list: a write past the end is dropped, so call setPositionCount or SetPositions
// first.
void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
    positions_ = positions;
}

void LineRenderer::Render(RenderContext& context) {
    if (positions_.size() < 2 || width <= 0) return;
    // Clearing keeps the capacity, so a line whose point count is steady does not reallocate.
    points_.clear();
    for (const Vector3& p : positions_) points_.push_back({p.x, p.y});

    LineStyle style;
    style.width = width;
    style.loop = loop;
    style.join = join;
    style.cap = cap;
    style.startColor = startColor;
    style.endColor = endColor;
    style.uvMode = textureMode == LineTextureMode::Tile ? LineUv::Tile : LineUv::Stretch;
    style.tileLength = tileLength;

    ShapeParams params;
    params.transform = useWorldSpace ? context.WorldToScreen(depth(), parallax) : LocalToScreen(context);
    VertexBuffer& out = context.Batch(texture);
    // The batch may already hold other geometry. These marks, taken before Polyline appends, limit
    // the later split to this line's own vertices and indices.
    int firstVertex = out.vertexCount(), firstIndex = static_cast<int>(out.indices.size());
    Shapes::Polyline(out, points_, style, params);
    // Backends clamp texture coordinates, so a repeating texture is cut at each repeat.
    if (texture != NoTexture && textureMode == LineTextureMode::Tile)
        Shapes::SplitForTiling(out, firstVertex, firstIndex);
}

void LineRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    SR_FIELD(v, useWorldSpace);
    SR_FIELD(v, loop);
    SR_FIELD(v, width);
    SR_FIELD(v, startColor);
    SR_FIELD(v, endColor);
    SR_FIELD(v, textureMode);
    SR_FIELD(v, tileLength);
    SR_FIELD(v, join);
    SR_FIELD(v, cap);
    SR_FIELD_NAMED(v, "positions", positions_);
}

}  // namespace engine
