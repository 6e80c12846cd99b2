#pragma once
// Rumble through SDL: the first game controller that can rumble, else the first haptic device with
// rumble support. With neither present (or SDL's input subsystems unavailable) it does nothing.
// Devices plugged in later are picked up at the next pulse.
#include <cstdint>

#include "engine/platform/IHapticDevice.h"

struct _SDL_GameController;
struct _SDL_Haptic;

namespace engine {

class SdlHapticDevice : public IHapticDevice {
  public:
    SdlHapticDevice();
    ~SdlHapticDevice() override;
    SdlHapticDevice(const SdlHapticDevice&) = delete;
    SdlHapticDevice& operator=(const SdlHapticDevice&) = delete;

    void Rumble(float strength, std::uint32_t durationMs) override;

    bool HasDevice() const { return controller_ != nullptr || haptic_ != nullptr; }

  private:
    void Close();
    void FindDevice();

    bool sdlReady_ = false;
    _SDL_GameController* controller_ = nullptr;
    _SDL_Haptic* haptic_ = nullptr;
};

}  // namespace engine
