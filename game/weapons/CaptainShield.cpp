/*
 * Registers the shield as a component; its behaviour comes from HandSpinWeapon unchanged.
 */
#include "game/weapons/CaptainShield.h"

#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(MyGame::CaptainShield);
