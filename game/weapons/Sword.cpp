/*
 * Registers the sword as a component; its behaviour is all Weapon's.
 */
#include "game/weapons/Sword.h"

#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(MyGame::Sword);
