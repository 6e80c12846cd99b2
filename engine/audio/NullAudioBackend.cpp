#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace engine {

void NullAudioBackend::Update(float deltaSeconds) {
    if (!(deltaSeconds > 0.0f) || !std::isfinite(deltaSeconds)) return;
    // A stalled frame (debugger, slow CI) shouldn't jump the clock by minutes.
    pending_ += std::min(double(deltaSeconds), 1.0) * mixer_.sampleRate();
    const double whole = std::floor(pending_);
    pending_ -= whole;
    if (whole > 0) mixer_.Advance(int(whole));
}

}  // namespace engine
