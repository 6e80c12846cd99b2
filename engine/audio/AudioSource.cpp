/*
 * Turns a component's settings into voices in the mixer and keeps handles to them, so later
 * changes reach sounds already going. Volume, pitch, mute and pause pass through ForEachVoice() to
 * the main voice and the tracked one-shots, while loop and time touch the main voice alone. The
 * mixer is looked up at the time of use rather than kept; without one, the volume, pitch, loop and
 * mute settings are still stored for a later Play(). A clip known only by name has to be resolved
 * in Awake() before OnEnable() can start it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

SR_REGISTER_COMPONENT(engine::AudioSource);

namespace engine {

// waitingForClip_ is left out as well, so a copy does not start on ClipArrived() until its own
// Play() has asked for that.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      clipName_(other.clipName_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

AudioMixer* AudioSource::Mixer() const {
    AudioSystem* a = AudioSystem::Current();
    return a ? &a->mixer() : nullptr;
}

template <class F>
void AudioSource::ForEachVoice(F&& f) {
    AudioMixer* m = Mixer();
    if (!m) return;
    if (main_.valid()) f(*m, main_);
    for (VoiceHandle& h : oneShots_)
        if (h.valid()) f(*m, h);
}

// A voice already sounding keeps its old clip; the new one is heard from the next Play(). A null
// clip also empties the name, so Awake() will not look the old one up again.
void AudioSource::setClip(AudioClipPtr clip) {
    clip_ = std::move(clip);
    clipName_ = clip_ ? clip_->name() : std::string();
}

void AudioSource::setVolume(float volume) {
    // NaN would pass through clamp unchanged, so a non-finite value keeps the old volume; 1.5
    // becomes 1.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : volume_;
    ForEachVoice([&](AudioMixer& m, VoiceHandle h) { m.SetVolume(h, volume_); });
}

void AudioSource::setPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    pitch_ = pitch;
    ForEachVoice([&](AudioMixer& m, VoiceHandle h) { m.SetPitch(h, pitch_); });
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    // One-shots are left out because PlayOneShot() starts them with loop off.
    if (AudioMixer* m = Mixer()) m->SetLoop(main_, loop_);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    ForEachVoice([&](AudioMixer& m, VoiceHandle h) { m.SetMute(h, mute_); });
}

void AudioSource::Play() {
    AudioMixer* m = Mixer();
    if (!m || !clip_) return;
    m->Stop(main_);
    // Only a looping clip is remembered while pending; a single sound starting late would be out
    // of place. When ClipArrived() calls back in here the clip is no longer pending, which clears
    // the flag.
    waitingForClip_ = loop_ && clip_->pending();
    PlayParams p;
    p.volume = volume_;
    p.pitch = pitch_;
    p.loop = loop_;
    p.mute = mute_;
    main_ = m->Play(clip_, p);
}

void AudioSource::ClipArrived() {
    if (waitingForClip_ && clip_ && !clip_->pending()) Play();
}

void AudioSource::Stop() {
    // Without this, the clip's arrival would start a source that has been stopped in the meantime.
    waitingForClip_ = false;
    ForEachVoice([](AudioMixer& m, VoiceHandle h) { m.Stop(h); });
    main_ = {};
    std::fill(std::begin(oneShots_), std::end(oneShots_), VoiceHandle{});
}

void AudioSource::Pause() {
    ForEachVoice([](AudioMixer& m, VoiceHandle h) { m.SetPaused(h, true); });
}

void AudioSource::UnPause() {
    ForEachVoice([](AudioMixer& m, VoiceHandle h) { m.SetPaused(h, false); });
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    AudioMixer* m = Mixer();
    if (!m || !clip) return;
    PlayParams p;
    p.volume = volume_;
    p.volumeScale = volumeScale;
    p.pitch = pitch_;
    p.mute = mute_;
    VoiceHandle h = m->Play(clip, p);
    // A refused play must not push a sounding one-shot out of the list.
    if (!h.valid()) return;
    // Reuse a finished entry if there is one, otherwise release the oldest.
    int slot = nextOneShot_;
    for (int i = 0; i < kMaxOneShots; ++i) {
        // A paused voice does not count as playing, so it is asked about separately; otherwise its
        // entry would be reused and UnPause() could no longer reach it.
        if (!m->IsPlaying(oneShots_[i]) && !m->IsPaused(oneShots_[i])) {
            slot = i;
            break;
        }
    }
    oneShots_[slot] = h;
    // The cursor moves only when its own entry was taken. With all eight sounding and the cursor
    // at 7, entry 7 is replaced and the cursor wraps to 0.
    if (slot == nextOneShot_) nextOneShot_ = (nextOneShot_ + 1) % kMaxOneShots;
}

bool AudioSource::isPlaying() const {
    AudioMixer* m = Mixer();
    if (!m) return false;
    if (m->IsPlaying(main_)) return true;
    return std::any_of(std::begin(oneShots_), std::end(oneShots_),
                       [m](VoiceHandle h) { return m->IsPlaying(h); });
}

float AudioSource::time() const {
    AudioMixer* m = Mixer();
    return m ? m->Time(main_) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    if (AudioMixer* m = Mixer()) m->SetTime(main_, seconds);
}

// The handle is dropped, so the pan worked out here stays as it is even if the listener moves.
void AudioSource::PlayClipAtPoint(const AudioClipPtr& clip, Vector3 position, float volume) {
    AudioSystem* a = AudioSystem::Current();
    if (!a || !clip) return;
    PlayParams p;
    p.volume = volume;
    p.pan = a->PanFor(position);
    a->mixer().Play(clip, p);
}

void AudioSource::Awake() {
    if (clip_ || clipName_.empty()) return;
    if (AudioSystem* a = AudioSystem::Current()) {
        clip_ = a->FindClip(clipName_);
        if (!clip_)
            Log::Warning("AudioSource on '" + name() + "': field 'clip' names unknown clip '" + clipName_ +
                         "'; the source stays silent");
    }
}

void AudioSource::OnEnable() {
    // This runs on every enable, so a source switched off and on again starts its clip from the
    // beginning.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Fields(FieldVisitor& v) {
    SR_FIELD_NAMED(v, "clip", clipName_);
    SR_FIELD_NAMED(v, "volume", volume_);
    SR_FIELD_NAMED(v, "pitch", pitch_);
    SR_FIELD_NAMED(v, "loop", loop_);
    SR_FIELD_NAMED(v, "mute", mute_);
    SR_FIELD_NAMED(v, "playOnAwake", playOnAwake_);
}

}  // namespace engine
