/*
 * Registers the controllers, touch source and camera helpers in one explicit call. Register has to
 * run before a scene or template that names one of these types is loaded.
 */
#include "game/fighter/ControlComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/fighter/Camera2DFollow.h"
#include "game/fighter/CameraParallax.h"
#include "game/fighter/EnemyController.h"
#include "game/fighter/PlaceBetweenTransforms.h"
#include "game/fighter/PlayerController.h"
#include "game/fighter/SlowMo.h"
#include "game/fighter/TouchController.h"

namespace MyGame {

void ControlComponents::Register() {
    engine::ComponentRegistry::Register<PlayerController>();
    engine::ComponentRegistry::Register<EnemyController>();
    engine::ComponentRegistry::Register<Managers::TouchController>();
    engine::ComponentRegistry::Register<Camera2DFollow>();
    // The leading :: marks a type declared at global scope, outside MyGame, as with CameraParallax
    // below.
    engine::ComponentRegistry::Register<::PlaceBetweenTransforms>();
    engine::ComponentRegistry::Register<Utilities::SlowMo>();
    engine::ComponentRegistry::Register<::CameraParallax>();
}

}  // namespace MyGame
