#pragma once
// What can buzz: a game controller's rumble, a haptic device, or a recording double in tests.
#include <cstdint>

namespace engine {

class IHapticDevice {
  public:
    virtual ~IHapticDevice() = default;
    // strength in 0..1; a device that cannot rumble ignores the call.
    virtual void Rumble(float strength, std::uint32_t durationMs) = 0;
};

}  // namespace engine
