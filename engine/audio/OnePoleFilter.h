#pragma once
// One-pole low/high pass (6 dB per octave): cheap tone shaping for noise and saws.
#include <cmath>

namespace engine {

class OnePoleFilter {
  public:
    enum class Mode { LowPass, HighPass };

    OnePoleFilter(Mode mode, float cutoffHz, int sampleRate) : mode_(mode), rate_(float(sampleRate)) {
        SetCutoff(cutoffHz);
    }

    void SetCutoff(float hz) {
        hz = std::fmin(std::fmax(hz, 1.0f), 0.49f * rate_);
        coefficient_ = 1.0f - std::exp(-6.28318530718f * hz / rate_);
    }

    float Process(float x) {
        low_ += coefficient_ * (x - low_);
        return mode_ == Mode::LowPass ? low_ : x - low_;
    }

  private:
    Mode mode_;
    float rate_;
    float coefficient_ = 1.0f;
    float low_ = 0.0f;
};

}  // namespace engine
