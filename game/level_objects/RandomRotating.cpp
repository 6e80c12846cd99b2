/*
 * Start launches one endless routine that waits half a period, picks an angle and starts a tween,
 * then waits the other half. Changes to the fields take effect on the next pass, as the routine
 * reads them afresh.
 */
#include "game/level_objects/RandomRotating.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

SR_REGISTER_COMPONENT(MyGame::RandomRotating);

namespace MyGame {

void RandomRotating::Start() {
    // A swing of no length would loop without ever waiting.
    time = std::max(time, 0.02f);
    StartRoutine(Swing());
}

engine::Routine RandomRotating::Swing() {
    for (;;) {
        co_await engine::Wait::Seconds(0.5f * time);
        // Tested after a wait, so an inactive object checks again every half period instead of
        // looping without a pause.
        if (!Active) continue;
        if (random)
            targetAngle = engine::Random::Range(minAngle, maxAngle);
        else
            targetAngle = targetAngle == minAngle ? maxAngle : minAngle;
        // With time 1 the turn takes 0.4 s within a 0.5 s wait, so it is over before the next
        // begins.
        engine::Tween::Rotate(gameObject(), targetAngle, 0.4f * time);
        co_await engine::Wait::Seconds(0.5f * time);
    }
}

void RandomRotating::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, minAngle);
    SR_FIELD(v, maxAngle);
    SR_FIELD(v, random);
    SR_FIELD(v, time);
    SR_FIELD(v, Active);
    SR_FIELD(v, targetAngle);
}

}  // namespace MyGame
