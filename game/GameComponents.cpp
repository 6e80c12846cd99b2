/*
 * Registers the component types of the engine's physics, rendering, audio and UI parts, then those
 * of the game's core and the fighters' controls; a separate call registers the fighter templates.
 */
#include "game/GameComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "game/core/CoreComponents.h"
#include "game/fighter/ControlComponents.h"
#include "game/fighter/FighterTemplate.h"

namespace MyGame {

void RegisterGameComponents() {
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    engine::RegisterUIComponents();
    CoreComponents::Register();
    ControlComponents::Register();
}

void RegisterGameTemplates() { FighterTemplate::RegisterAll(); }

}  // namespace MyGame
