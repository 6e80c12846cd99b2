/*
 * Registers the axe as a component; HandSpinWeapon supplies the spinning move.
 */
#include "game/weapons/DoubleAxe.h"

#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(MyGame::DoubleAxe);
