#pragma once
// Plays clips from a game object: one main clip (Play/Stop, may loop) plus short one-shots
// layered over it. Volume, pitch and mute are properties of the source and apply at once to
// everything it is playing, one-shots included (a scream played at pitch 1.2 returns to
// normal pitch if the source's pitch is set back to 1 while it still sounds). A muted
// source keeps playing silently, so unmuting continues where the sound has got to.
//
// Data files may name the clip ("clip": "music_menu"); it is looked up among the audio
// system's clips when the source wakes. Without an audio system the source is silent.
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioMixer;

class AudioSource final : public Component {
  public:
    SR_COMPONENT(AudioSource)

    // One-shots still under the source's control; a newer one beyond this many releases the
    // oldest (it plays on, but no longer follows the source's pitch/volume/mute).
    static constexpr int kMaxOneShots = 8;

    AudioSource() = default;
    // A copy (template instance) takes the settings, never the original's sounding voices.
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;

    const AudioClipPtr& clip() const { return clip_; }
    void setClip(AudioClipPtr clip);
    float volume() const { return volume_; }
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool value) { playOnAwake_ = value; }

    // Starts the clip from the beginning (restarting it if it was playing).
    void Play();
    // Stops the main clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever is sounding, at volume * volumeScale.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    // True while the main clip or any one-shot of this source is sounding (muted counts).
    bool isPlaying() const;
    // Position of the main clip in seconds.
    float time() const;
    void setTime(float seconds);

    // The audio system gave pending clips their sound: a loop asked to play starts now.
    void ClipArrived();

    // A fire-and-forget sound at a world position (panned against the listener).
    static void PlayClipAtPoint(const AudioClipPtr& clip, Vector3 position, float volume = 1.0f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;

  private:
    AudioMixer* Mixer() const;
    template <class F>
    void ForEachVoice(F&& f);

    AudioClipPtr clip_;
    std::string clipName_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool waitingForClip_ = false;  // Play() met a pending looping clip

    VoiceHandle main_;
    VoiceHandle oneShots_[kMaxOneShots];
    int nextOneShot_ = 0;
};

}  // namespace engine
