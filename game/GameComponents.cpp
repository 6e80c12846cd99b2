#include "game/GameComponents.h"

#include "engine/audio/AudioComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "game/core/CoreComponents.h"

namespace MyGame {

void RegisterGameComponents() {
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterAudioComponents();
    engine::RegisterUIComponents();
    CoreComponents::Register();
}

void RegisterGameTemplates() {}

}  // namespace MyGame
