#pragma once
// Scene service that slows the whole game for a while: the match uses it when the last player
// dies, the menu when a demo fighter dies. The physics step shrinks with the time scale so the
// slowed motion stays as smooth as normal play.
#include "engine/core/Component.h"

namespace Utilities {

class SlowMo : public engine::Component {
  public:
    SR_COMPONENT(SlowMo)

    float defaultFixedDeltaTime = 1.0f / 60.0f;  // the physics step to restore

    // Time scale `timeCoef` for `duration` seconds of scaled time, then back to normal.
    // A call while slowed restarts the slow motion; the step restored at its end is still the
    // one from before the first call (never the reduced one).
    void SmoothSlowMo(float timeCoef, float duration);
    bool IsSlowed() const;

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    int restoreCallId_ = 0;
};

}  // namespace Utilities
