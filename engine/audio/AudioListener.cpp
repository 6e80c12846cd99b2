/*
 * Enabling makes this the current AudioSystem's listener and disabling withdraws it; without a
 * current system both do nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(engine::AudioListener);

namespace engine {

void AudioListener::OnEnable() {
    if (AudioSystem* a = AudioSystem::Current()) a->SetListener(this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* a = AudioSystem::Current()) a->ClearListener(this);
}

}  // namespace engine
