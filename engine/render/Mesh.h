#pragma once
// A run-time 2D mesh: local positions, optional uvs and colours, triangles. Every change bumps
// the version, so renderers know when their cached copy is stale.
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh {
  public:
    const std::vector<Vector2>& vertices() const { return vertices_; }
    const std::vector<Vector2>& uv() const { return uv_; }        // empty or one per vertex
    const std::vector<Color>& colors() const { return colors_; }  // empty or one per vertex
    const std::vector<int>& triangles() const { return triangles_; }
    int version() const { return version_; }

    void SetVertices(std::vector<Vector2> v);
    void SetUV(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    // Indices out of range are a data error: the mesh then draws nothing and says so once.
    void SetTriangles(std::vector<int> t);
    void Clear();
    // Fills the mesh with a (possibly concave) outline; false if it cannot be triangulated.
    bool SetPolygon(std::span<const Vector2> outline);

    // True when triangles index existing vertices and uv/colour counts fit.
    bool IsValid() const;
    Bounds bounds() const;

  private:
    std::vector<Vector2> vertices_, uv_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    int version_ = 0;
};

}  // namespace engine
