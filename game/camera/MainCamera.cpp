/*
 * Assembles the main camera object in the given scene and returns its follow component, so the
 * caller can go on adjusting it.
 */
#include "game/camera/MainCamera.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace MyGame {

Camera2DFollow* BuildMainCamera(engine::Scene& scene, float maxOrthoSize) {
    engine::GameObject* cam = engine::GameObject::CreateIn(scene, "Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 2, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    // The starting size, inside the follow's limits as long as maxOrthoSize is at least 7.
    camera->orthographicSize = 7;
    camera->backgroundColor = DefaultSkyColor();
    cam->AddComponent<engine::AudioListener>();
    auto* follow = cam->AddComponent<Camera2DFollow>();
    follow->minOrthoSize = 6;
    follow->maxOrthoSize = maxOrthoSize;
    follow->ZoomCoef = 0.45f;
    return follow;
}

}  // namespace MyGame
