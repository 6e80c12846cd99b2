/*
 * Holds decoded samples and checks them on the way in. The constructor and Fill both go through
 * Assign, which validates the format and sets the sample and frame counts together. Create builds
 * a finished clip, while CreatePending builds an empty one that Fill can complete once.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)) {
    Assign(std::move(samples), channels, sampleRate);
}

void AudioClip::Assign(std::vector<float> samples, int channels, int sampleRate) {
    channels_ = channels;
    sampleRate_ = sampleRate;
    if ((channels != 1 && channels != 2) || sampleRate <= 0) {
        Log::Error("AudioClip '" + name_ + "': unsupported format (channels " + std::to_string(channels) +
                   ", rate " + std::to_string(sampleRate) + "); clip left empty");
        // Channels and rate still get usable values, since callers may divide by them, while the
        // samples stay empty.
        channels_ = 1;
        sampleRate_ = sampleRate > 0 ? sampleRate : 48000;
        return;
    }
    // A trailing partial frame of a stereo buffer cannot be played; drop it.
    samples.resize(samples.size() - samples.size() % std::size_t(channels));
    // Seven stereo samples have been cut to six by now, giving three frames.
    samples_ = std::move(samples);
    frames_ = samples_.size() / std::size_t(channels_);
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                                   int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::CreatePending(std::string name) {
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<float>{}, 1, 48000);
    clip->pending_ = true;
    return clip;
}

void AudioClip::Fill(std::vector<float> samples, int channels, int sampleRate) {
    if (!pending_) {
        Log::Error("AudioClip '" + name_ + "' has its sound already; not filled again");
        return;
    }
    // Cleared before the format is checked, so a rejected format also uses up the one fill.
    pending_ = false;
    Assign(std::move(samples), channels, sampleRate);
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace engine
