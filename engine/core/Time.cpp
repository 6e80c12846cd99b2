#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
Engine::Clock& C() {
    return Engine::Current().clock();
}
}  // namespace

float Time::deltaTime() {
    return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime;
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return C().fixedDeltaTime;
}
void Time::setFixedDeltaTime(float seconds) {
    if (seconds > 0) C().fixedDeltaTime = seconds;
}
float Time::fixedUnscaledDeltaTime() {
    return C().timeScale > 0 ? C().fixedDeltaTime / C().timeScale : C().fixedDeltaTime;
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::setTimeScale(float scale) {
    C().timeScale = scale < 0 ? 0 : scale;
}
float Time::time() {
    return static_cast<float>(C().time);
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(C().fixedTime);
}
int Time::frameCount() {
    return C().frameCount;
}
int Time::targetFrameRate() {
    return C().targetFrameRate;
}
void Time::setTargetFrameRate(int fps) {
    C().targetFrameRate = fps;
}
bool Time::inFixedTimeStep() {
    return C().inFixedStep;
}
float Time::maximumDeltaTime() {
    return C().maximumDeltaTime;
}

}  // namespace engine
