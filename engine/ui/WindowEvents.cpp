#include "engine/ui/WindowEvents.h"

#include <SDL.h>

#include "engine/core/Engine.h"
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
        // A window in the background or minimised pauses the application; back in front resumes.
        // Losing the focus and being minimised come one after the other: one pause for both.
        // Whether it is away is the window's own: a window opened after another starts in front.
        if (ev.type == SDL_WINDOWEVENT && Engine::HasCurrent()) {
            const auto w = ev.window.event;
            const bool away = w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_MINIMIZED;
            const bool back = w == SDL_WINDOWEVENT_FOCUS_GAINED || w == SDL_WINDOWEVENT_RESTORED;
            if ((away && !window.away()) || (back && window.away())) {
                window.setAway(away);
                Engine::Current().SetApplicationPaused(away);
            }
        }
        if (window.HandleEvent(ev)) continue;
        if (input) input->HandleSdlEvent(ev);
    }
    return open;
}

}  // namespace engine
