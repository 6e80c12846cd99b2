/*
 * Registers the glove as a component; its behaviour comes from HandSpinWeapon.
 */
#include "game/weapons/BoxingGlove.h"

#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(MyGame::BoxingGlove);
