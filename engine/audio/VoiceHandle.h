#pragma once
// Names one playback in the mixer's voice pool. The generation makes a handle go stale
// when its slot is reused, so an old handle can never stop or retune someone else's sound.
#include <cstdint>

namespace engine {

struct VoiceHandle {
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

    std::uint32_t slot = kNoSlot;
    std::uint32_t generation = 0;

    bool valid() const { return slot != kNoSlot; }
    bool operator==(const VoiceHandle&) const = default;
};

}  // namespace engine
