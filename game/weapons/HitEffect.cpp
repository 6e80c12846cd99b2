#include "game/weapons/HitEffect.h"

#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(MyGame::HitEffect);
