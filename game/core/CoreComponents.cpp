/*
 * Passes six component types to the engine's registry as template arguments, which is why their
 * headers are included here. A further core type that scene or template files should name needs
 * its own line in Register.
 */
#include "game/core/CoreComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/GameLogicManager.h"
#include "game/level_objects/Finish.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayerDataManager.h"
#include "game/core/SceneForwarder.h"

namespace MyGame {

void CoreComponents::Register() {
    engine::ComponentRegistry::Register<Managers::GameDataManager>();
    engine::ComponentRegistry::Register<Managers::PlayerDataManager>();
    engine::ComponentRegistry::Register<Managers::LevelManager>();
    engine::ComponentRegistry::Register<SceneForwarder>();
    engine::ComponentRegistry::Register<Managers::GameLogicManager>();
    engine::ComponentRegistry::Register<Finish>();
}

}  // namespace MyGame
