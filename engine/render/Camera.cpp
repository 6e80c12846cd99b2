/*
 * Registers enabled cameras in one shared list, from which main() picks, and builds the projection
 * that maps between world and screen. Enabling adds a camera under the current engine; disabling
 * or destroying removes it.
 */
#include "engine/render/Camera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

SR_REGISTER_COMPONENT(engine::Camera);

namespace engine {

namespace {
EnabledList<Camera>& List() {
    static EnabledList<Camera> list;
    return list;
}
}  // namespace

// The enabled slot is deliberately not copied: the copy starts at -1, unlisted. With the
// original's slot, Add() would skip it and Remove() would evict the original. A drawn view is not
// carried over either.
Camera::Camera(const Camera& other)
    : Component(other),
      orthographicSize(other.orthographicSize),
      backgroundColor(other.backgroundColor),
      depth(other.depth),
      parallaxDistance(other.parallaxDistance),
      viewSize_(other.viewSize_) {}

Camera::~Camera() {
    List().Remove(enabledSlot_);
}

void Camera::OnEnable() {
    // With no current engine the entry stores null, which main() never matches.
    List().Add(this, Engine::HasCurrent() ? &Engine::Current() : nullptr, enabledSlot_);
}
void Camera::OnDisable() {
    List().Remove(enabledSlot_);
}

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    const Engine* engine = &Engine::Current();
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    for (const auto& e : List().entries()) {
        Camera* cam = e.item;
        if (e.engine != engine || !cam->isActiveAndEnabled()) continue;
        // Ties go to the older camera, so the choice does not depend on the list's order.
        if (!first || cam->GetInstanceID() < first->GetInstanceID()) first = cam;
        // Depth counts only among tagged cameras: depths 0 and 2 give the second, while equal
        // depths give the lower instance ID.
        if (cam->CompareTag("MainCamera") &&
            (!tagged || cam->depth > tagged->depth ||
             (cam->depth == tagged->depth && cam->GetInstanceID() < tagged->GetInstanceID())))
            tagged = cam;
    }
    return tagged ? tagged : first;
}

Camera2D Camera::Projection() const {
    Camera2D c;
    c.position = transform() ? Vector2(transform()->position()) : Vector2{};
    c.orthographicSize = orthographicSize;
    c.viewSize = viewSize_;
    c.parallaxDistance = parallaxDistance;
    return c;
}

Camera2D Camera::DrawnProjection() const {
    Camera2D c = Projection();
    // Only centre and size are replaced; view size and parallax distance stay the camera's own.
    if (drawnViewSet_) {
        c.position = drawnCentre_;
        c.orthographicSize = drawnSize_;
    }
    return c;
}

void Camera::Fields(FieldVisitor& v) {
    SR_FIELD(v, orthographicSize);
    SR_FIELD(v, backgroundColor);
    SR_FIELD(v, depth);
    SR_FIELD(v, parallaxDistance);
}

}  // namespace engine
