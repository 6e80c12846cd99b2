/*
 * Produces one sample per call from a phase that runs from 0 to 1, smoothing the jumps of saw and
 * square. Noise takes a separate path that ignores frequency and leaves the phase alone.
 */
#include "engine/audio/Oscillator.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Band-limited step correction around a discontinuity at phase 0 (t in 0..1, dt = hz/rate).
float PolyBlep(float t, float dt) {
    // Corrects the sample just after the jump, and the branch below the one just before it. With
    // dt = 0 neither runs, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

// Xorshift would stay at zero forever, so a zero seed becomes 1.
Oscillator::Oscillator(Waveform wave, int sampleRate, std::uint32_t seed)
    : wave_(wave), invRate_(1.0f / float(sampleRate > 0 ? sampleRate : 48000)), rng_(seed ? seed : 1u) {}

float Oscillator::NextNoise() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float Oscillator::Next(float hz) {
    if (wave_ == Waveform::Noise) return NextNoise();
    // Capping the step at half a cycle lets a single subtraction wrap the phase.
    const float dt = std::fmin(std::fabs(hz) * invRate_, 0.5f);
    const float t = phase_;
    float out = 0.0f;
    switch (wave_) {
        case Waveform::Sine:
            out = std::sin(kTwoPi * t);
            break;
        case Waveform::Saw:
            // At t = 0 the correction is -1, giving 0, the middle of the jump.
            out = 2.0f * t - 1.0f - PolyBlep(t, dt);
            break;
        case Waveform::Triangle: {
            // Triangle harmonics fall off as 1/n^2, so the plain shape barely aliases.
            float u = t + 0.25f;
            // The quarter-cycle shift makes the triangle start at 0 and rise, like the sine.
            if (u >= 1.0f) u -= 1.0f;
            out = 1.0f - 4.0f * std::fabs(u - 0.5f);
            break;
        }
        case Waveform::Square: {
            float sq = t < pulseWidth_ ? 1.0f : -1.0f;
            sq += PolyBlep(t, dt);
            float t2 = t - pulseWidth_;
            if (t2 < 0.0f) t2 += 1.0f;
            // The falling edge sits at pulseWidth_, so its phase is measured from there and the
            // correction is subtracted.
            sq -= PolyBlep(t2, dt);
            out = sq;
            break;
        }
        case Waveform::Noise:
            break;
    }
    phase_ += dt;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return out;
}

}  // namespace engine
