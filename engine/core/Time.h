#pragma once
// Frame time of the running engine. Game code reads it here, never from the wall clock.
namespace engine {

class Time {
  public:
    // Scaled frame time; inside FixedUpdate and physics callbacks it is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float fixedUnscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static float time();          // scaled seconds since start
    static float unscaledTime();  // unscaled seconds since start
    static float fixedTime();
    static int frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);  // -1: as fast as the platform allows
    static bool inFixedTimeStep();
    static float maximumDeltaTime();  // a long frame is cut to this (1/3 s)
};

}  // namespace engine
