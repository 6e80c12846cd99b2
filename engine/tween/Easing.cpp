/*
 * Maps progress to an eased value with one closed formula per curve. It keeps no state, so calls
 * can come in any order. Both ends are answered before a formula is chosen, so the formulas see
 * only values strictly between 0 and 1.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// Four parabolas of the same steepness, each shifted to its own low point and lifted: the second
// bottoms out at 0.75 when t = 1.5 / 2.75. They meet at 1, where the bounces touch the target.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // The ends are pinned so that floating-point rounding never leaves a tween short of its target.
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return t * (2.0f - t);
        case Ease::QuadInOut:
            // Both halves give 0.5 at t = 0.5, so the curve has no jump.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::CubicIn:
            return t * t * t;
        case Ease::CubicOut: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::CubicInOut: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::SineIn:
            return 1.0f - std::cos(t * Pi / 2.0f);
        case Ease::SineOut:
            return std::sin(t * Pi / 2.0f);
        case Ease::SineInOut:
            return 0.5f * (1.0f - std::cos(Pi * t));
        case Ease::BackOut: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
            float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::ElasticOut:
            // At t = 1 this would give about 1.0005, so the early return above is what makes the
            // end exact.
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * Pi / 3.0f)) + 1.0f;
        case Ease::BounceOut:
            return BounceOut(t);
    }
    // Reached only by a value outside the enum's names, which then acts as linear.
    return t;
}

}  // namespace engine
