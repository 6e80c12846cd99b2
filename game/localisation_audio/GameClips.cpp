/*
 * Asks the current audio system for a clip by name and hands back the result. An empty name or an
 * absent system returns null quietly; only a search that fails logs a warning, so callers need
 * not.
 */
#include "game/localisation_audio/GameClips.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace MyGame {

engine::AudioClipPtr GameClips::Find(const std::string& name, std::string_view owner,
                                     std::string_view field) {
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (!audio || name.empty()) return nullptr;
    engine::AudioClipPtr clip = audio->FindClip(name);
    if (!clip)
        engine::Log::Warning(std::string(owner) + ": field '" + std::string(field) +
                             "' names unknown clip '" + name + "'; that sound stays silent");
    return clip;
}

}  // namespace MyGame
