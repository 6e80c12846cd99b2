#pragma once
// The scene's main camera as matches and the menu's demo fights frame it: orthographic, the
// sky colour behind, the audio listener, and a follow that zooms out as fighters move apart.
#include "engine/core/Scene.h"
#include "game/camera/Camera2DFollow.h"

namespace MyGame {

// The sky behind a level that does not paint its own.
inline engine::Color DefaultSkyColor() {
    return engine::Color::FromRgba8(158, 203, 236);
}

Camera2DFollow* BuildMainCamera(engine::Scene& scene, float maxOrthoSize);

}  // namespace MyGame
