/*
 * Registers UICanvasGroup; UICanvasRenderer, not this class, applies its alpha.
 */
#include "engine/ui/UICanvasGroup.h"

#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(engine::UICanvasGroup);
