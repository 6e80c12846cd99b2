#pragma once
// Resonant two-pole band pass (state-variable form); a few in parallel make vowel formants.
#include <cmath>

namespace engine {

class BandPassFilter {
  public:
    BandPassFilter(float centreHz, float q, int sampleRate) : rate_(float(sampleRate)) { Set(centreHz, q); }

    void Set(float centreHz, float q) {
        centreHz = std::fmin(std::fmax(centreHz, 20.0f), 0.45f * rate_);
        g_ = std::tan(3.14159265359f * centreHz / rate_);
        k_ = 1.0f / std::fmax(q, 0.1f);
    }

    // Unity gain at the centre frequency.
    float Process(float x) {
        const float a1 = 1.0f / (1.0f + g_ * (g_ + k_));
        const float v3 = x - ic2_;
        const float v1 = a1 * ic1_ + g_ * a1 * v3;
        const float v2 = ic2_ + g_ * v1;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return k_ * v1;
    }

  private:
    float rate_;
    float g_ = 0.0f, k_ = 1.0f;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

}  // namespace engine
