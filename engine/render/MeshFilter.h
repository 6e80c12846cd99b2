#pragma once
// Holds the mesh a MeshRenderer on the same object draws. Copies of an object share the mesh.
// From data, an `outline` builds a polygon mesh when the component wakes.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
  public:
    SR_COMPONENT(MeshFilter)

    std::shared_ptr<Mesh> mesh;
    std::vector<Vector2> outline;

    void Awake() override;
    void Fields(FieldVisitor& v) override { SR_FIELD(v, outline); }
};

}  // namespace engine
