/*
 * Builds a polygon mesh from the outline on waking; if that fails it logs an error and leaves mesh
 * null, which MeshRenderer skips.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

SR_REGISTER_COMPONENT(engine::MeshFilter);

namespace engine {

void MeshFilter::Awake() {
    // A mesh that is already set wins over the outline.
    if (mesh || outline.empty()) return;
    auto m = std::make_shared<Mesh>();
    if (!m->SetPolygon(outline)) {
        Log::Error("MeshFilter on '" + gameObject()->name() + "': field outline (" +
                   std::to_string(outline.size()) +
                   " points) is not a simple polygon; nothing will be drawn");
        return;
    }
    mesh = std::move(m);
}

}  // namespace engine
