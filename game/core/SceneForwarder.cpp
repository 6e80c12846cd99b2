/*
 * Registers SceneForwarder and, when it starts, asks SceneManager to load the scene named in
 * targetScene.
 */
#include "game/core/SceneForwarder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"

SR_REGISTER_COMPONENT(MyGame::SceneForwarder);

namespace MyGame {

void SceneForwarder::Start() {
    engine::SceneManager::LoadScene(targetScene);
}

}  // namespace MyGame
