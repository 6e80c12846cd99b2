#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::OnEnable() {
    if (AudioSystem* a = AudioSystem::Current()) a->SetListener(this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* a = AudioSystem::Current()) a->ClearListener(this);
}

}  // namespace engine
