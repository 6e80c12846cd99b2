#pragma once
// Caller-owned, reusable triangle list. Clear() keeps the capacity, so tessellating the same
// scene every frame allocates nothing once the buffers have grown to their working size.
#include <cstddef>
#include <vector>

#include "engine/render/Vertex.h"

namespace engine {

struct VertexBuffer {
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // three per triangle, into `vertices`

    // Working memory for tessellators (ear clipping, tiling), kept here so it is reused too.
    std::vector<int> scratchIndices;
    std::vector<Vertex> scratchVertices;
    std::vector<Vector2> scratchPoints;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    bool empty() const { return indices.empty(); }

    int AddVertex(Vector2 position, Color32 color, Vector2 uv = {}) {
        vertices.push_back({position, color, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
};

}  // namespace engine
