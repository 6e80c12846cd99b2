#pragma once
// Software mixer with a fixed pool of voices.
//
// Threading: Render() runs on the audio device's callback thread, everything else on the
// main thread. One mutex guards the voice pool; the main thread holds it only to copy a
// few fields, the callback for one buffer's worth of mixing (tens of microseconds), so
// neither side waits noticeably. Mixing never allocates or frees: a voice keeps its clip
// alive through a shared pointer, and clips are only released on the main thread (Play
// over an old voice, Stop, StopAll), outside the lock.
//
// Pool exhaustion: Play() takes a free slot; if there is none it steals the oldest
// non-looping voice (one-shots are short and the newest sound matters most); if every
// voice is looping (music, engines, hazards) the request is refused and Play() returns an
// invalid handle. Refusals are counted in RefusedPlays().
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceHandle.h"

namespace engine {

struct PlayParams {
    float volume = 1.0f;       // 0..1
    float volumeScale = 1.0f;  // per-play multiplier (one-shots), >= 0
    float pitch = 1.0f;        // playback speed; 1.2 = higher and 1/1.2 of the time
    float pan = 0.0f;          // -1 left .. +1 right
    bool loop = false;
    bool mute = false;    // muted voices keep advancing
    bool paused = false;  // start paused (e.g. to seek first)
};

class AudioMixer {
  public:
    static constexpr int kDefaultSampleRate = 48000;
    static constexpr int kDefaultVoices = 32;
    // Gain changes (volume, mute, pan) are ramped over this many frames to avoid clicks.
    static constexpr int kRampFrames = 64;

    explicit AudioMixer(int sampleRate = kDefaultSampleRate, int voiceCount = kDefaultVoices);

    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int sampleRate() const { return sampleRate_; }
    int voiceCount() const { return int(voices_.size()); }

    // Starts a clip. An empty or null clip gives an invalid handle.
    VoiceHandle Play(AudioClipPtr clip, const PlayParams& params = {});

    // All setters ignore stale or invalid handles.
    void Stop(VoiceHandle voice);
    void StopAll();
    void SetPaused(VoiceHandle voice, bool paused);
    void SetPitch(VoiceHandle voice, float pitch);
    void SetVolume(VoiceHandle voice, float volume);
    void SetVolumeScale(VoiceHandle voice, float scale);
    void SetPan(VoiceHandle voice, float pan);
    void SetMute(VoiceHandle voice, bool mute);
    void SetLoop(VoiceHandle voice, bool loop);
    // Seeks to a time in seconds within the clip (clamped to the clip).
    void SetTime(VoiceHandle voice, float seconds);

    // True while the voice has not finished or been stopped and is not paused. A muted
    // voice is still playing.
    bool IsPlaying(VoiceHandle voice) const;
    bool IsPaused(VoiceHandle voice) const;
    // Playback position in seconds of clip time; 0 for a stale handle.
    float Time(VoiceHandle voice) const;

    void SetMasterVolume(float volume);
    float masterVolume() const;

    int ActiveVoiceCount() const;
    std::uint64_t RefusedPlays() const;

    // Mixes `frames` frames of interleaved float stereo into `out` (overwriting it).
    // With out == nullptr the voices only advance (the headless clock). Output is clamped
    // to [-1, 1].
    void Render(float* out, int frames);
    void Advance(int frames) { Render(nullptr, frames); }

  private:
    struct Voice {
        AudioClipPtr clip;
        double position = 0.0;  // in clip frames
        double step = 1.0;      // clip frames per output frame
        float pitch = 1.0f;
        float volume = 1.0f;
        float volumeScale = 1.0f;
        float pan = 0.0f;
        float gainL = 0.0f, gainR = 0.0f;  // current gains, ramped towards the target
        std::uint64_t startOrder = 0;
        std::uint32_t generation = 0;
        bool loop = false;
        bool mute = false;
        bool paused = false;
        bool active = false;
    };

    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;
    int PickSlot() const;
    void UpdateStep(Voice& v) const;
    void TargetGains(const Voice& v, float& l, float& r) const;
    void MixVoice(Voice& v, float* out, int frames);
    static void AdvanceOnly(Voice& v, int frames);

    const int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::uint64_t nextOrder_ = 1;
    std::uint64_t refused_ = 0;
    float master_ = 1.0f;
};

}  // namespace engine
