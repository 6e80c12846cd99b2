#pragma once
#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
  public:
    explicit NullAudioBackend(AudioMixer& mixer) : mixer_(mixer) {}

    const char* name() const override { return "null"; }
    bool audible() const override { return false; }
    // Advances the mixer by the elapsed time (whole frames; the remainder carries over).
    void Update(float deltaSeconds) override;

  private:
    AudioMixer& mixer_;
    double pending_ = 0.0;  // output frames owed to the mixer
};

}  // namespace engine
