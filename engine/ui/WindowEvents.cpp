#include "engine/ui/WindowEvents.h"

#include <SDL.h>

#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/InputSystem.h"

namespace engine {

void EnableGamepads() {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool PumpWindowEvents(SdlRenderBackend& window, InputSystem* input) {
    bool open = true;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) open = false;
        if (window.HandleEvent(ev)) continue;
        if (input) input->HandleSdlEvent(ev);
    }
    return open;
}

}  // namespace engine
