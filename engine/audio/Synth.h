#pragma once
// Start-up sound synthesis: renders layers into float buffers and offers the few buffer
// operations (mixing, filtering, saturation, normalising) the sound bank and the music
// composer need. Not for the audio thread: it allocates freely.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthLayer.h"

namespace engine {

class Synth {
  public:
    explicit Synth(int sampleRate = 48000, std::uint32_t seed = 12345u);

    int sampleRate() const { return rate_; }
    std::size_t Frames(float seconds) const;

    // A fresh buffer holding the layer (length: gate + release).
    std::vector<float> Render(const SynthLayer& layer);
    // Renders the layer and mixes it into `dst` at layer.offset, growing dst as needed.
    void Add(std::vector<float>& dst, const SynthLayer& layer);

    // Adds src * gain into dst starting at frame `at`. With wrap, whatever runs past the
    // end of dst continues at its start (seamless loops); otherwise dst grows.
    static void MixInto(std::vector<float>& dst, const std::vector<float>& src, std::size_t at, float gain,
                        bool wrap = false);

    void LowPass(std::vector<float>& buffer, float hz) const;
    void HighPass(std::vector<float>& buffer, float hz) const;
    // Soft clipping (tanh) with the given drive; gives noise bursts more weight.
    static void Saturate(std::vector<float>& buffer, float drive);
    // Scales so the largest sample is `peak` (silent buffers are left alone).
    static void Normalize(std::vector<float>& buffer, float peak);
    static float Peak(const std::vector<float>& buffer);
    // Short fades at both ends so a clip never starts or stops on a step.
    void FadeEdges(std::vector<float>& buffer, float seconds) const;

    AudioClipPtr ToClip(std::string name, std::vector<float> mono) const;

  private:
    int rate_;
    std::uint32_t seed_;
};

}  // namespace engine
