/*
 * Keeps one shared list of enabled renderers in step with enabling, disabling and destruction, and
 * works out where a renderer lands on screen.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
EnabledList<Renderer>& List() {
    static EnabledList<Renderer> list;
    return list;
}
}  // namespace

Renderer::Renderer(const Renderer& other)
    : Component(other), sortingOrder(other.sortingOrder), parallax(other.parallax) {}

Renderer::~Renderer() {
    List().Remove(enabledSlot_);
}

const EnabledList<Renderer>& Renderer::Enabled() {
    return List();
}

void Renderer::OnEnable() {
    // The entry is tagged with the engine current at this moment; one enabled without an engine
    // gets null and is skipped by the render system.
    List().Add(this, Engine::HasCurrent() ? &Engine::Current() : nullptr, enabledSlot_);
    OnRendererEnable();
}

void Renderer::OnDisable() {
    List().Remove(enabledSlot_);
    OnRendererDisable();
}

float Renderer::depth() const {
    return transform()->position().z;
}

// Depth comes from the transform even while a drawn pose is set, so such a pose changes placement
// but not parallax.
Affine2D Renderer::LocalToScreen(const RenderContext& context) const {
    return context.WorldToScreen(depth(), parallax) * DrawnLocalToWorld();
}

void Renderer::Fields(FieldVisitor& v) {
    SR_FIELD(v, sortingOrder);
    SR_FIELD(v, parallax);
}

}  // namespace engine
