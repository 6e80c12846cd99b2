#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"

namespace engine {

float Renderer::depth() const {
    return transform()->position().z;
}

Affine2D Renderer::LocalToScreen(const RenderContext& context) const {
    return context.WorldToScreen(depth(), parallax) * transform()->localToWorld();
}

void Renderer::Fields(FieldVisitor& v) {
    SR_FIELD(v, sortingOrder);
    SR_FIELD(v, parallax);
}

}  // namespace engine
