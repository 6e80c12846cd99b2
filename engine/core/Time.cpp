/*
 * Writes to the shared frame clock, ignoring nonpositive steps and raising negative scales to
 * zero.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::setFixedDeltaTime(float seconds) {
    if (seconds > 0) Clock().fixedDeltaTime = seconds;
}
float Time::fixedUnscaledDeltaTime() {
    const FrameClock& c = Clock();
    // At scale 0.5 a 0.02 step spans 0.04 unscaled.
    return c.timeScale > 0 ? c.fixedDeltaTime / c.timeScale : c.fixedDeltaTime;
}
void Time::setTimeScale(float scale) {
    Clock().timeScale = scale < 0 ? 0 : scale;
}
void Time::setTargetFrameRate(int fps) {
    Clock().targetFrameRate = fps;
}

}  // namespace engine
