/*
 * Lets object sounds through according to the player's Sound flag, which is read again for each
 * request, so a change applies from the next sound on. Sounds already playing are not stopped
 * here.
 */
#include "game/weapons/WeaponSound.h"

#include "engine/audio/AudioSource.h"
#include "game/core/PlayerDataManager.h"
#include "game/core/ServiceLocator.h"

namespace MyGame {

bool WeaponSound::SoundOn() {
    auto* player = ServiceLocator::GetService<Managers::PlayerDataManager>(false);
    return !player || player->Sound;
}

void WeaponSound::PlayOnce(engine::AudioSource* source, const engine::AudioClipPtr& clip) {
    if (!source || !clip || !SoundOn()) return;
    source->PlayOneShot(clip);
}

void WeaponSound::PlayAt(const engine::AudioClipPtr& clip, engine::Vector3 position) {
    if (!clip || !SoundOn()) return;
    engine::AudioSource::PlayClipAtPoint(clip, position);
}

}  // namespace MyGame
