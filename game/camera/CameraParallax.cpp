/*
 * Each frame hands the main camera's orthographic size and its distance from the play plane to all
 * three cameras, so the layers agree on zoom and depth. InitCameras is a separate step that Update
 * does not call.
 */
#include "game/camera/CameraParallax.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

SR_REGISTER_COMPONENT(::CameraParallax);

void CameraParallax::Update() {
    if (!mainCamera || !farCamera || !nearCamera) return;
    const float size = mainCamera->orthographicSize;
    // Only the distance counts, not the side: z = -10 gives 10.
    const float eyeDistance = std::fabs(mainCamera->transform()->position().z);
    // A camera on the play plane has no depth to work with; keep the last good distance.
    if (eyeDistance <= 0) return;
    for (engine::Camera* c : {mainCamera.get(), farCamera.get(), nearCamera.get()}) {
        c->parallaxDistance = eyeDistance;
        c->orthographicSize = size;
    }
}

void CameraParallax::InitCameras() {
    auto place = [](engine::Camera* c, int depth) {
        engine::Transform* t = c->transform();
        t->setLocalPosition({0, 0, 0});
        t->setLocalEulerAngles({0, 0, 0});
        t->setLocalScale({1, 1, 1});
        c->depth = depth;
    };
    if (farCamera) place(farCamera, kFarDepth);
    // The main camera keeps its transform; only its drawing order is set.
    if (mainCamera) mainCamera->depth = kMainDepth;
    if (nearCamera) place(nearCamera, kNearDepth);
}

void CameraParallax::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, mainCamera);
    SR_FIELD(v, farCamera);
    SR_FIELD(v, nearCamera);
}
