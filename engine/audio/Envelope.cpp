/*
 * Computes the level by formula from time and gate alone, with no stored state, so samples may be
 * asked for in any order.
 */
#include "engine/audio/Envelope.h"

#include <algorithm>

namespace engine {

namespace {

float HeldLevel(const Envelope& e, float t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) return 1.0f + (e.sustain - 1.0f) * (t / e.decay);
    return e.sustain;
}

}  // namespace

float Envelope::Level(float t, float gate) const {
    if (t < 0.0f) return 0.0f;
    if (t < gate) return HeldLevel(*this, t);
    // The fall starts from the level actually reached: with attack 0.005 and gate 0.0025 that is
    // 0.5.
    const float atGate = HeldLevel(*this, gate);
    if (release <= 0.0f) return 0.0f;
    const float r = (t - gate) / release;
    if (r >= 1.0f) return 0.0f;
    // Exponential-looking fall (squared) sounds more natural than a straight line.
    const float k = 1.0f - r;
    return std::max(0.0f, atGate * k * k);
}

}  // namespace engine
