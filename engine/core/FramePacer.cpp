#include "engine/core/FramePacer.h"

#include <algorithm>

namespace engine {

int FramePacer::Advance(double elapsedSeconds) {
    behind_ += std::max(0.0, elapsedSeconds);
    const int due = std::min(kMostFramesPerDraw, static_cast<int>(behind_ / kFrame));
    // Caught up in full: what is left over belongs to the stall that was dropped, and the loop
    // starts again as it began.
    behind_ = due == kMostFramesPerDraw ? lead_ : behind_ - due * kFrame;
    return due;
}

}  // namespace engine
