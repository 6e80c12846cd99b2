/*
 * Ties the mixer, the output backend, the named clips and the background clip maker together.
 * MakeClips() registers empty clips at once and hands the recipes to a ClipMaker;
 * AfterLateUpdate() polls it, and AdoptMadeClips() fills those same clip objects and tells the
 * sources. Sources holding a pending clip therefore get its sound without another lookup.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

AudioSystem::AudioSystem(bool headless, int voices)
    : mixer_(std::make_unique<AudioMixer>(AudioMixer::kDefaultSampleRate, voices)),
      backend_(AudioBackend::Create(*mixer_, headless)) {}

AudioSystem::~AudioSystem() {
    maker_.reset();    // a worker still making clips stops first
    backend_.reset();  // stop the callback before the mixer goes
}

AudioSystem* AudioSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::AddClip(AudioClipPtr clip) {
    if (!clip) return;
    // Sources that already hold the earlier clip keep it; only later lookups find the new one.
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

void AudioSystem::MakeClips(std::vector<ClipRecipe> recipes, ClipMaker::Options options) {
    // A batch still under way is handed out first, because pending_ is matched to the maker's
    // results by index and is about to be rebuilt.
    FinishClips();
    pending_.clear();
    for (const ClipRecipe& r : recipes) {
        pending_.push_back(AudioClip::CreatePending(r.name));
        AddClip(pending_.back());
    }
    maker_ = std::make_unique<ClipMaker>(std::move(recipes), std::move(options));
}

void AudioSystem::AddSilentClips(const std::vector<std::string>& names) {
    // Names already present are skipped, so a clip with sound is not replaced by a silent one.
    for (const std::string& name : names)
        if (!FindClip(name)) AddClip(AudioClip::CreatePending(name));
}

void AudioSystem::FinishClips() {
    if (!maker_) return;
    maker_->Wait();
    AdoptMadeClips();
}

void AudioSystem::AdoptMadeClips() {
    for (const std::string& m : maker_->messages()) Log::Warning("audio: " + m);
    std::vector<ClipData>& made = maker_->clips();
    for (std::size_t i = 0; i < made.size() && i < pending_.size(); ++i)
        pending_[i]->Fill(std::move(made[i].samples), made[i].channels, made[i].sampleRate);
    // The messages and made clips belong to the maker, so it goes only after both loops are done
    // with them.
    maker_.reset();
    pending_.clear();
    // The sources found below belong to the running engine, so they are told only when this is
    // that engine's audio system.
    if (!Engine::HasCurrent() || Engine::Current().GetSystem<AudioSystem>() != this) return;
    for (AudioSource* s : FindObjectsOfType<AudioSource>()) s->ClipArrived();
}

void AudioSystem::ClearListener(const AudioListener* listener) {
    // A listener that goes away after another took over must not clear its successor.
    if (listener_ == listener) listener_ = nullptr;
}

float AudioSystem::PanFor(Vector2 position) const {
    if (!listener_ || !listener_->transform()) return 0.0f;
    const float dx = position.x - listener_->transform()->position().x;
    // With the listener at x = 10, a sound at 17.5 gives 7.5 / 15 = 0.5 and a pan of 0.3; one at
    // 40 is clamped to 1 and gives 0.6.
    return std::clamp(dx / kPanDistance, -1.0f, 1.0f) * kMaxPan;
}

void AudioSystem::AfterLateUpdate() {
    if (maker_ && maker_->Poll()) AdoptMadeClips();
    // Unscaled time keeps the audio clock independent of the game's time scale.
    backend_->Update(Time::unscaledDeltaTime());
}

}  // namespace engine
