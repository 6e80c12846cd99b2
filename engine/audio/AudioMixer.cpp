/*
 * Mixes a fixed pool of voices into interleaved stereo floats. Play claims a slot and returns a
 * handle of slot and generation; the other controls look the voice up through Find and quietly do
 * nothing once it has ended or its slot was reused. Render sums the active, unpaused voices, then
 * applies the master volume and clamps. One mutex guards the voices and master volume, because
 * control calls and Render can come from different threads; the private helpers do not lock and
 * rely on their caller holding it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// std::clamp lets NaN through, so values are checked here first; one NaN gain or position would
// otherwise spoil the whole mix.
float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}
float CleanPitch(float p) {
    return std::clamp(Finite(p, 1.0f), 0.01f, 16.0f);
}
float CleanVolume(float v) {
    return std::clamp(Finite(v, 1.0f), 0.0f, 1.0f);
}
float CleanScale(float s) {
    return std::clamp(Finite(s, 1.0f), 0.0f, 16.0f);
}
float CleanPan(float p) {
    return std::clamp(Finite(p, 0.0f), -1.0f, 1.0f);
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate, int voiceCount)
    : sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate),
      voices_(std::size_t(std::max(1, voiceCount))) {
    // Generation 0 stands for a slot that was never played; Play does not hand it out.
    for (auto& v : voices_) v.generation = 0;
}

// Call with mutex_ held. A handle for slot 2, generation 5 stops matching once slot 2 is played
// again as generation 6, so an old handle cannot touch a newer sound.
AudioMixer::Voice* AudioMixer::Find(VoiceHandle h) {
    if (!h.valid() || h.slot >= voices_.size()) return nullptr;
    Voice& v = voices_[h.slot];
    return (v.generation == h.generation && v.active) ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceHandle h) const {
    return const_cast<AudioMixer*>(this)->Find(h);
}

// Takes the first free slot, otherwise steals the one-shot that started earliest, even a paused
// one. Loops are not stolen, so the result is -1 when every voice is an active loop.
int AudioMixer::PickSlot() const {
    int oldest = -1;
    for (int i = 0; i < int(voices_.size()); ++i) {
        const Voice& v = voices_[std::size_t(i)];
        if (!v.active) return i;
        if (!v.loop && (oldest < 0 || v.startOrder < voices_[std::size_t(oldest)].startOrder)) oldest = i;
    }
    return oldest;
}

// Clip frames to advance per output frame. A 44100 Hz clip at pitch 1 in a 48000 Hz mixer steps
// 0.91875. Must be redone whenever the pitch or clip changes.
void AudioMixer::UpdateStep(Voice& v) const {
    v.step = double(v.pitch) * double(v.clip->sampleRate()) / double(sampleRate_);
}

// With volume 0.5, scale 1 and pan 0.5, the left gain is 0.5 * 0.5 = 0.25 and the right stays 0.5.
void AudioMixer::TargetGains(const Voice& v, float& l, float& r) const {
    float g = v.mute ? 0.0f : v.volume * v.volumeScale;
    // Balance law: centre is unity on both sides, so a mono clip plays at its own level.
    l = g * std::min(1.0f, 1.0f - v.pan);
    r = g * std::min(1.0f, 1.0f + v.pan);
}

VoiceHandle AudioMixer::Play(AudioClipPtr clip, const PlayParams& p) {
    if (!clip || clip->empty()) return {};
    AudioClipPtr released;  // the stolen voice's clip dies outside the lock
    std::lock_guard lock(mutex_);
    int slot = PickSlot();
    if (slot < 0) {
        // Counts only plays that found no slot, not those turned down for a null or empty clip.
        ++refused_;
        return {};
    }
    Voice& v = voices_[std::size_t(slot)];
    released = std::move(v.clip);
    v.clip = std::move(clip);
    v.position = 0.0;
    v.pitch = CleanPitch(p.pitch);
    v.volume = CleanVolume(p.volume);
    v.volumeScale = CleanScale(p.volumeScale);
    v.pan = CleanPan(p.pan);
    v.loop = p.loop;
    v.mute = p.mute;
    v.paused = p.paused;
    v.active = true;
    v.startOrder = nextOrder_++;
    ++v.generation;
    // Skips 0 when the counter wraps.
    if (v.generation == 0) v.generation = 1;
    UpdateStep(v);
    TargetGains(v, v.gainL, v.gainR);  // clips start from their own envelope: no ramp in
    return {std::uint32_t(slot), v.generation};
}

void AudioMixer::Stop(VoiceHandle h) {
    AudioClipPtr released;
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(h)) {
        // Cuts the sound at once, without a fade. Clearing active is enough to make the handle
        // stale.
        v->active = false;
        released = std::move(v->clip);
    }
}

void AudioMixer::StopAll() {
    std::vector<AudioClipPtr> released;
    // Reserved before locking so the loop does not allocate under the lock; the vector is declared
    // before the guard, so the clips are released after unlocking.
    released.reserve(voices_.size());
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        v.active = false;
        if (v.clip) released.push_back(std::move(v.clip));
    }
}

void AudioMixer::SetPaused(VoiceHandle h, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(h)) v->paused = paused;
}

void AudioMixer::SetPitch(VoiceHandle h, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(h)) {
        v->pitch = CleanPitch(pitch);
        UpdateStep(*v);
    }
}

// Sets only the target; the gains in use slide to it during the next mixing, which avoids a click.
// Scale, pan and mute work the same way.
void AudioMixer::SetVolume(VoiceHandle h, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(h)) v->volume = CleanVolume(volume);
}

void AudioMixer::SetVolumeScale(VoiceHandle h, float scale) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(h)) v->volumeScale = CleanScale(scale);
}

void AudioMixer::SetPan(VoiceHandle h, float pan) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(h)) v->pan = CleanPan(pan);
}

void AudioMixer::SetMute(VoiceHandle h, bool mute) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(h)) v->mute = mute;
}

void AudioMixer::SetLoop(VoiceHandle h, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(h)) v->loop = loop;
}

void AudioMixer::SetTime(VoiceHandle h, float seconds) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(h)) {
        double frames = double(Finite(seconds, 0.0f)) * v->clip->sampleRate();
        // Keeps the position just inside the clip, so its whole part is a valid frame index.
        // Seeking to 2 s in a one-second clip of 48000 frames lands just below 48000, in frame
        // 47999. Loops are clamped too, not wrapped.
        double last = double(v->clip->frameCount()) - 1e-6;
        v->position = std::clamp(frames, 0.0, std::max(0.0, last));
    }
}

bool AudioMixer::IsPlaying(VoiceHandle h) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(h);
    return v && !v->paused;
}

bool AudioMixer::IsPaused(VoiceHandle h) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(h);
    return v && v->paused;
}

float AudioMixer::Time(VoiceHandle h) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(h);
    // The position counts clip frames, so it is divided by the clip's rate, not the mixer's, and
    // pitch does not distort it.
    return v ? float(v->position / v->clip->sampleRate()) : 0.0f;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = CleanVolume(volume);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

int AudioMixer::ActiveVoiceCount() const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

std::uint64_t AudioMixer::RefusedPlays() const {
    std::lock_guard lock(mutex_);
    return refused_;
}

// Moves time on without producing sound. In a looping clip of 10 frames, position 9 plus 8 frames
// at step 0.5 gives 13, which wraps to 3.
void AudioMixer::AdvanceOnly(Voice& v, int frames) {
    const double n = double(v.clip->frameCount());
    v.position += v.step * frames;
    if (v.position >= n) {
        if (v.loop)
            v.position = std::fmod(v.position, n);
        else
            v.active = false;
    }
}

// Adds one voice to the buffer, resampling by linear interpolation and easing the gains frame by
// frame.
void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
    float targetL, targetR;
    TargetGains(v, targetL, targetR);
    // The current gains are tested as well as the targets, so a voice just muted fades out before
    // it is skipped.
    if (targetL == 0.0f && targetR == 0.0f && v.gainL == 0.0f && v.gainR == 0.0f) {
        AdvanceOnly(v, frames);  // silent (muted or volume 0): keep time, skip the work
        return;
    }
    const std::size_t n = v.clip->frameCount();
    const double nd = double(n);
    const float* data = v.clip->data();
    const bool stereo = v.clip->channels() == 2;
    // Gains slide towards the target by at most full scale per kRampFrames, so they land
    // exactly on it even when the change spans several small buffers.
    constexpr float kMaxStep = 1.0f / float(kRampFrames);
    float gL = v.gainL, gR = v.gainR;

    for (int f = 0; f < frames; ++f) {
        if (gL != targetL || gR != targetR) {
            gL += std::clamp(targetL - gL, -kMaxStep, kMaxStep);
            gR += std::clamp(targetR - gR, -kMaxStep, kMaxStep);
        }
        // Position 4.25 gives frame 4 and t = 0.25, a quarter of the way to frame 5.
        const std::size_t i = std::size_t(v.position);
        const float t = float(v.position - double(i));
        std::size_t j = i + 1;
        // The last frame has no successor: a loop blends into frame 0 for a seamless join, while a
        // one-shot blends towards silence instead of reading past the data.
        const bool pastEnd = j >= n;
        if (pastEnd && v.loop) j = 0;
        float l, r;
        if (stereo) {
            float l1 = (pastEnd && !v.loop) ? 0.0f : data[2 * j];
            float r1 = (pastEnd && !v.loop) ? 0.0f : data[2 * j + 1];
            l = data[2 * i] + (l1 - data[2 * i]) * t;
            r = data[2 * i + 1] + (r1 - data[2 * i + 1]) * t;
        } else {
            float s1 = (pastEnd && !v.loop) ? 0.0f : data[j];
            l = r = data[i] + (s1 - data[i]) * t;
        }
        out[2 * f] += l * gL;
        out[2 * f + 1] += r * gR;

        v.position += v.step;
        if (v.position >= nd) {
            if (!v.loop) {
                // The clip stays in the slot until a later Play or StopAll takes it, so a sound
                // that ends does not free memory while mixing.
                v.active = false;
                break;
            }
            // fmod rather than one subtraction, since a high pitch on a very short clip can step
            // over several whole loops.
            v.position = std::fmod(v.position, nd);
        }
    }
    // Saved so that an unfinished ramp carries on in the next buffer.
    v.gainL = gL;
    v.gainR = gR;
}

// A null buffer advances the voices by the same number of frames without mixing.
void AudioMixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    if (out) std::memset(out, 0, sizeof(float) * 2 * std::size_t(frames));
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        if (!v.active || v.paused) continue;
        if (out) {
            MixVoice(v, out, frames);
        } else {
            AdvanceOnly(v, frames);
            // Nothing is heard, so the gains jump straight to their targets and leave no ramp
            // pending.
            TargetGains(v, v.gainL, v.gainR);
        }
    }
    if (!out) return;
    const float m = master_;
    // Clamped after the sum: voices adding up to 1.5 give 0.75 at master 0.5, but are cut to 1 at
    // full master.
    for (int k = 0; k < 2 * frames; ++k) out[k] = std::clamp(out[k] * m, -1.0f, 1.0f);
}

}  // namespace engine
