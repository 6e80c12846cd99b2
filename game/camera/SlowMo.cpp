#include "game/camera/SlowMo.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

SR_REGISTER_COMPONENT(Utilities::SlowMo);

namespace Utilities {

void SlowMo::Start() {
    defaultFixedDeltaTime = engine::Time::fixedDeltaTime();
}

bool SlowMo::IsSlowed() const {
    return restoreCallId_ != 0 && engine::Tween::IsTweening(restoreCallId_);
}

void SlowMo::SmoothSlowMo(float timeCoef, float duration) {
    if (IsSlowed()) {
        // Keep the normal step: taking the reduced one as "default" would leave the physics on
        // the slow-motion step for the rest of the match.
        engine::Tween::Cancel(restoreCallId_);
    } else {
        defaultFixedDeltaTime = engine::Time::fixedDeltaTime();
    }
    // Without a target frame rate the match's own 60 is what the step is made from.
    const int fps = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
    engine::Time::setFixedDeltaTime(1.0f / static_cast<float>(fps) * timeCoef);
    engine::Time::setTimeScale(timeCoef);
    // Free-standing: the restore must happen even if this service's object goes first.
    const float restoreStep = defaultFixedDeltaTime;
    restoreCallId_ = engine::Tween::DelayedCall(duration, [restoreStep] {
        engine::Time::setTimeScale(1);
        engine::Time::setFixedDeltaTime(restoreStep);
    });
}

void SlowMo::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, defaultFixedDeltaTime);
}

}  // namespace Utilities
