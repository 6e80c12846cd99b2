/*
 * Registers the pooled blood splash; its behaviour comes from PooledEffect.
 */
#include "game/fighter/BloodEffect.h"

#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(MyGame::BloodEffect);
