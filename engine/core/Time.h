#pragma once
// Frame time of the running engine. Game code reads it here, never from the wall clock.
#include <cassert>

#include "engine/core/FrameClock.h"

namespace engine {

class Time {
  public:
    // Scaled frame time; inside FixedUpdate and physics callbacks it is the fixed step.
    static float deltaTime() {
        const FrameClock& c = Clock();
        return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
    }
    static float unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
    static float fixedDeltaTime() { return Clock().fixedDeltaTime; }
    static void setFixedDeltaTime(float seconds);
    static float fixedUnscaledDeltaTime();
    static float timeScale() { return Clock().timeScale; }
    static void setTimeScale(float scale);
    static float time() { return static_cast<float>(Clock().time); }  // scaled seconds since start
    static float unscaledTime() { return static_cast<float>(Clock().unscaledTime); }  // unscaled
    static float fixedTime() { return static_cast<float>(Clock().fixedTime); }
    static int frameCount() { return Clock().frameCount; }
    static int targetFrameRate() { return Clock().targetFrameRate; }
    static void setTargetFrameRate(int fps);  // -1: as fast as the platform allows
    static bool inFixedTimeStep() { return Clock().inFixedStep; }
    static float maximumDeltaTime() {
        return Clock().maximumDeltaTime;
    }  // a long frame is cut to this (1/3 s)

  private:
    static FrameClock& Clock() {
        assert(detail::currentClock && "no engine is running");
        return *detail::currentClock;
    }
};

}  // namespace engine
