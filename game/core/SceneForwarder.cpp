#include "game/core/SceneForwarder.h"

#include "engine/core/SceneManager.h"

namespace MyGame {

void SceneForwarder::Start() {
    engine::SceneManager::LoadScene(targetScene);
}

}  // namespace MyGame
