/*
 * Registers the dagger as a component; Weapon supplies its whole behaviour.
 */
#include "game/weapons/Dagger.h"

#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(MyGame::Dagger);
