/*
 * Registers UIRectMask as a component; the class carries no behaviour itself.
 */
#include "engine/ui/UIRectMask.h"

#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(engine::UIRectMask);
