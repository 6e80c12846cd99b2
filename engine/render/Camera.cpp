#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (Component* c : Engine::Current().liveComponents()) {
        auto* cam = dynamic_cast<Camera*>(c);
        if (!cam || !cam->isActiveAndEnabled()) continue;
        if (!any) any = cam;
        if (cam->CompareTag("MainCamera") && (!tagged || cam->depth > tagged->depth)) tagged = cam;
    }
    return tagged ? tagged : any;
}

Camera2D Camera::Projection() const {
    Camera2D c;
    c.position = transform() ? Vector2(transform()->position()) : Vector2{};
    c.orthographicSize = orthographicSize;
    c.viewSize = viewSize_;
    c.parallaxDistance = parallaxDistance;
    return c;
}

void Camera::Fields(FieldVisitor& v) {
    SR_FIELD(v, orthographicSize);
    SR_FIELD(v, backgroundColor);
    SR_FIELD(v, depth);
    SR_FIELD(v, parallaxDistance);
}

}  // namespace engine
