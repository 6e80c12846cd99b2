#pragma once
// Keeps the background and foreground layers moving with parallax around the orthographic main
// camera. Our renderer draws those layers through the main camera, shrinking each by its depth
// as a perspective camera standing |z| in front of the play plane would (Camera::parallaxDistance);
// the far and near cameras carry the same view so that at the play plane (z = 0) all three show
// exactly what the orthographic camera shows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

class CameraParallax : public engine::Component {
  public:
    SR_COMPONENT(CameraParallax)

    // Drawing order of the three cameras.
    static constexpr int kFarDepth = -6;
    static constexpr int kMainDepth = 0;
    static constexpr int kNearDepth = 3;

    engine::Ref<engine::Camera> mainCamera, farCamera, nearCamera;

    // Editor set-up: far and near cameras sit on the main camera with no offset, turn or scale,
    // drawn before and after it.
    void InitCameras();

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
};
