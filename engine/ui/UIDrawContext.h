#pragma once
// What interface elements draw with: the backend, one shared triangle batch (flushed before
// text and clip changes so the back-to-front order holds) and reusable outline buffers.
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

struct UIDrawContext {
    RenderBackend& backend;
    VertexBuffer& batch;
    std::vector<Vector2>& outline;  // scratch for shape outlines
    std::vector<Vector2>& clipped;  // scratch for clipped outlines
    float alpha = 1;                // the enclosing groups' alpha

    void Flush() {
        backend.Submit(batch);
        batch.Clear();
    }
};

}  // namespace engine
