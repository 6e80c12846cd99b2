/*
 * Edits the mesh arrays one at a time and raises version_ with each change. The setters accept
 * arrays that do not match each other yet, so a mesh can be filled in steps; IsValid tests the
 * agreement before drawing.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/render/Shapes.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vector2> v) {
    vertices_ = std::move(v);
    ++version_;
}
void Mesh::SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    ++version_;
}
void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    ++version_;
}
void Mesh::SetTriangles(std::vector<int> t) {
    triangles_ = std::move(t);
    ++version_;
}
void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    colors_.clear();
    triangles_.clear();
    ++version_;
}

// Triangulates into a scratch buffer first, so a failure leaves the mesh and its version
// untouched. The indices are then paired with the outline points themselves, which relies on
// Polygon numbering its vertices in outline order.
bool Mesh::SetPolygon(std::span<const Vector2> outline) {
    VertexBuffer b;
    if (!Shapes::Polygon(b, outline, ShapeParams{})) return false;
    vertices_.assign(outline.begin(), outline.end());
    uv_.clear();
    colors_.clear();
    triangles_ = std::move(b.indices);
    ++version_;
    return true;
}

bool Mesh::IsValid() const {
    if (triangles_.size() % 3 != 0) return false;
    if (!uv_.empty() && uv_.size() != vertices_.size()) return false;
    if (!colors_.empty() && colors_.size() != vertices_.size()) return false;
    return std::all_of(triangles_.begin(), triangles_.end(),
                       [n = vertices_.size()](int i) { return i >= 0 && static_cast<size_t>(i) < n; });
}

// Gives centre and half-size: corners (0, 0) and (4, 2) yield (2, 1) and (2, 1).
Bounds Mesh::bounds() const {
    if (vertices_.empty()) return {};
    Vector2 lo = vertices_[0], hi = vertices_[0];
    for (Vector2 v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
