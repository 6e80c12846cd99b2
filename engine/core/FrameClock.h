#pragma once
// The running engine's clock: frame and step times, the time scale, the frame count. The engine
// advances it; game code reads it through Time.
namespace engine {

struct FrameClock {
    float deltaTime = 0, unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float frameTimeScale = 1;  // the time scale this frame began with
    double time = 0, unscaledTime = 0, fixedTime = 0;
    double accumulator = 0;
    int frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
    float maximumDeltaTime = 1.0f / 3.0f;
};

namespace detail {
// The clock of the engine that runs now (Engine::Current), null while none does. Read by Time's
// getters, which game code calls thousands of times a frame.
inline FrameClock* currentClock = nullptr;
}  // namespace detail

}  // namespace engine
