/*
 * Registers the marker component with the engine and does nothing else.
 */
#include "game/level_objects/BombSpawner.h"

#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(MyGame::Objects::BombSpawner);
