#pragma once
// A phase-accumulating oscillator. Square and saw use PolyBLEP edges so high notes don't
// alias into a harsh buzz; noise is a seeded xorshift so generated clips are reproducible.
#include <cstdint>

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

class Oscillator {
  public:
    Oscillator(Waveform wave, int sampleRate, std::uint32_t seed = 0x9E3779B9u);

    // Next sample in [-1, 1] at frequency `hz` (may change every sample for sweeps).
    float Next(float hz);
    void SetPhase(float phase01) { phase_ = phase01; }
    void SetPulseWidth(float width) { pulseWidth_ = width; }

  private:
    float NextNoise();

    Waveform wave_;
    float invRate_;
    float phase_ = 0.0f;  // 0..1
    float pulseWidth_ = 0.5f;
    std::uint32_t rng_;
};

}  // namespace engine
