#pragma once
// A decoded sound: interleaved float PCM (mono or stereo) at its own sample rate.
// Clips are immutable once built and shared (std::shared_ptr<const AudioClip>) between
// whoever plays them, so a voice in the mixer keeps its clip alive while it sounds.
//
// A pending clip has a name and no sound yet (it is empty, so the mixer refuses to play it):
// whoever looked it up keeps it, and it gets its sound once, on the main thread, when that is
// made. Since an empty clip is never in a voice, filling it races with no mixing.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    // `samples` is interleaved when channels == 2. Channel counts other than 1 or 2 and
    // non-positive rates are rejected with a log line and give an empty clip.
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                                   int sampleRate);
    static std::shared_ptr<AudioClip> CreatePending(std::string name);

    bool pending() const { return pending_; }
    // Gives a pending clip its sound (ignored, with a log line, for a clip that has one).
    void Fill(std::vector<float> samples, int channels, int sampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Frames (one sample per channel) in the clip.
    std::size_t frameCount() const { return frames_; }
    float length() const { return sampleRate_ > 0 ? float(double(frames_) / sampleRate_) : 0.0f; }
    const std::vector<float>& samples() const { return samples_; }
    const float* data() const { return samples_.data(); }
    bool empty() const { return frames_ == 0; }

    // Largest absolute sample value; handy for level checks.
    float Peak() const;

  private:
    void Assign(std::vector<float> samples, int channels, int sampleRate);

    std::string name_;
    std::vector<float> samples_;
    int channels_ = 1;
    int sampleRate_ = 48000;
    std::size_t frames_ = 0;
    bool pending_ = false;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
