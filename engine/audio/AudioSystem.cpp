#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

AudioSystem::AudioSystem(bool headless, int voices)
    : mixer_(std::make_unique<AudioMixer>(AudioMixer::kDefaultSampleRate, voices)),
      backend_(AudioBackend::Create(*mixer_, headless)) {}

AudioSystem::~AudioSystem() {
    backend_.reset();  // stop the callback before the mixer goes
}

AudioSystem* AudioSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::AddClip(AudioClipPtr clip) {
    if (!clip) return;
    for (auto& c : clips_)
        if (c->name() == clip->name()) {
            c = std::move(clip);  // a later clip of the same name replaces the earlier
            return;
        }
    clips_.push_back(std::move(clip));
}

void AudioSystem::AddClips(const std::vector<AudioClipPtr>& clips) {
    for (const auto& c : clips) AddClip(c);
}

AudioClipPtr AudioSystem::FindClip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name() == name) return c;
    return nullptr;
}

void AudioSystem::ClearListener(const AudioListener* listener) {
    if (listener_ == listener) listener_ = nullptr;
}

float AudioSystem::PanFor(Vector2 position) const {
    if (!listener_ || !listener_->transform()) return 0.0f;
    const float dx = position.x - listener_->transform()->position().x;
    return std::clamp(dx / kPanDistance, -1.0f, 1.0f) * kMaxPan;
}

void AudioSystem::AfterLateUpdate() {
    backend_->Update(Time::unscaledDeltaTime());
}

}  // namespace engine
