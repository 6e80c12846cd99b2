/*
 * Plays one looping track and keeps its mute state in step with the player's Music setting. Awake
 * must come before Start: it finds the audio source that Start needs, subscribes to the setting
 * and applies its present value. Without an audio source both the playback and the muting do
 * nothing.
 */
#include "game/localisation_audio/MusicManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/PlayerDataManager.h"
#include "game/localisation_audio/GameClips.h"

SR_REGISTER_COMPONENT(MyGame::Managers::MusicManager);

namespace MyGame::Managers {

void MusicManager::Awake() {
    instance = this;
    audioComponent_ = GetComponent<engine::AudioSource>();
    playerDataManager = PlayerDataManager::Instance();
    musicChanged_ = playerDataManager->SubscribeMusicChanged([this](bool value) { OnMusicChanged(value); });
    // The subscription covers later changes; the value the setting has now is applied here.
    if (audioComponent_) audioComponent_->setMute(!playerDataManager->Music);
}

void MusicManager::Start() {
    engine::AudioSource* source = audioComponent_.get();
    if (!source) return;
    if (clips.empty()) {
        engine::Log::Warning("MusicManager on '" + name() + "': field 'clips' is empty; no music plays");
        return;
    }
    const std::string& chosen = clips[std::size_t(engine::Random::Range(0, int(clips.size())))];
    source->setLoop(true);
    source->setClip(GameClips::Find(chosen, "MusicManager", "clips"));
    source->Play();
}

void MusicManager::OnMusicChanged(bool value) {
    if (audioComponent_) audioComponent_->setMute(!value);
}

void MusicManager::OnDestroy() {
    // The callback captures `this`, so it has to be dropped before the component goes away.
    musicChanged_.Reset();
}

void MusicManager::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, clips);
    SR_FIELD(v, currentClip);
}

}  // namespace MyGame::Managers
