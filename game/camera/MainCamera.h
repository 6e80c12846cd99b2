#pragma once
// The scene's main camera as matches and the menu's demo fights frame it: orthographic, the
// sky colour behind, the audio listener, and a follow that zooms out as fighters move apart.
#include "engine/core/Scene.h"
#include "game/camera/Camera2DFollow.h"

namespace MyGame {

Camera2DFollow* BuildMainCamera(engine::Scene& scene, float maxOrthoSize);

}  // namespace MyGame
