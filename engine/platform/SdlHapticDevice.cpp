/*
 * Plays rumble pulses through SDL, holding at most one open device between them. Each pulse drops
 * a detached controller, searches if nothing is open, then plays. A failed play closes the device,
 * so the next pulse searches again.
 */
#include "engine/platform/SdlHapticDevice.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr Uint32 Subsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;
}

SdlHapticDevice::SdlHapticDevice() {
    sdlReady_ = SDL_InitSubSystem(Subsystems) == 0;
    if (!sdlReady_) Log::Info(std::string("haptics: unavailable (") + SDL_GetError() + ")");
}

SdlHapticDevice::~SdlHapticDevice() {
    // Handles must be closed while their subsystems still run, so this comes before the quit.
    Close();
    if (sdlReady_) SDL_QuitSubSystem(Subsystems);
}

void SdlHapticDevice::Close() {
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    if (haptic_ != nullptr) SDL_HapticClose(haptic_);
    // Nulling both makes HasDevice() false and a repeated Close() harmless.
    controller_ = nullptr;
    haptic_ = nullptr;
}

void SdlHapticDevice::FindDevice() {
    for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (pad != nullptr && SDL_GameControllerHasRumble(pad) == SDL_TRUE)
            controller_ = pad;
        else if (pad != nullptr)
            SDL_GameControllerClose(pad);
    }
    if (controller_ != nullptr) return;
    for (int i = 0; i < SDL_NumHaptics() && haptic_ == nullptr; ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        // The order matters: rumble support is asked only of an open device, and
        // SDL_HapticRumblePlay() works only after a successful SDL_HapticRumbleInit().
        if (device != nullptr && SDL_HapticRumbleSupported(device) == SDL_TRUE &&
            SDL_HapticRumbleInit(device) == 0)
            haptic_ = device;
        else if (device != nullptr)
            SDL_HapticClose(device);
    }
}

void SdlHapticDevice::Rumble(float strength, std::uint32_t durationMs) {
    if (!sdlReady_) return;
    if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) != SDL_TRUE) Close();
    if (!HasDevice()) FindDevice();

    if (controller_ != nullptr) {
        // Strength must lie in 0 to 1, or the cast leaves the Uint16 range; 0.5 gives 32767.
        auto level = static_cast<Uint16>(strength * 0xFFFF);
        // Both motors: the low-frequency one carries the strength, the high one the crispness.
        if (SDL_GameControllerRumble(controller_, level, level, durationMs) != 0) Close();
    } else if (haptic_ != nullptr) {
        if (SDL_HapticRumblePlay(haptic_, strength, durationMs) != 0) Close();
    }
}

}  // namespace engine
