/*
 * Looks the named clips up once in Start and plays them through the audio source on the same
 * object. The header's one-line operations and PlayScream all end in Play, which sets the pitch
 * before it starts the clip. Without a source Play does nothing.
 */
#include "game/localisation_audio/SoundManager.h"

#include "engine/core/ComponentRegistry.h"
#include "game/localisation_audio/GameClips.h"

SR_REGISTER_COMPONENT(MyGame::SoundManager);

namespace MyGame {

void SoundManager::Start() {
    audioComponent_ = GetComponent<engine::AudioSource>();
    click_ = GameClips::Find(clickSound, "SoundManager", "clickSound");
    star_ = GameClips::Find(starSound, "SoundManager", "starSound");
    crateDestroy_ = GameClips::Find(crateDestroySound, "SoundManager", "crateDestroySound");
    explosion_ = GameClips::Find(explosionSound, "SoundManager", "explosionSound");
    shot_ = GameClips::Find(shotSound, "SoundManager", "shotSound");
    ricochet_ = GameClips::Find(rocochetSound, "SoundManager", "rocochetSound");
    noAmmo_ = GameClips::Find(noAmmoSound, "SoundManager", "noAmmoSound");
    screams_.clear();
    // A name that yields no clip is dropped, so screams_ can be shorter than the list of names.
    for (const std::string& name : stickmanScreamSounds)
        if (auto clip = GameClips::Find(name, "SoundManager", "stickmanScreamSounds"))
            screams_.push_back(clip);
}

void SoundManager::PlayScream() {
    // Leaving here also keeps the modulo below from dividing by zero.
    if (screams_.empty()) return;
    // A generator of the sounds' own: whether a scream is heard must never change the match.
    screamRng_ ^= screamRng_ << 13;
    // Second step of a 32-bit xorshift. The state must stay non-zero, since zero would only ever
    // produce zero again.
    screamRng_ ^= screamRng_ >> 17;
    screamRng_ ^= screamRng_ << 5;
    Play(screams_[screamRng_ % screams_.size()], ScreamPitch, 1.0f);
}

void SoundManager::Play(const engine::AudioClipPtr& clip, float pitch, float volumeScale) {
    engine::AudioSource* source = audioComponent_.get();
    if (!source) return;
    source->setPitch(pitch);
    if (clip) source->PlayOneShot(clip, volumeScale);
}

void SoundManager::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, clickSound);
    SR_FIELD(v, starSound);
    SR_FIELD(v, crateDestroySound);
    SR_FIELD(v, explosionSound);
    SR_FIELD(v, shotSound);
    SR_FIELD(v, rocochetSound);
    SR_FIELD(v, noAmmoSound);
    SR_FIELD(v, stickmanScreamSounds);
}

}  // namespace MyGame
