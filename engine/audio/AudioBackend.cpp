/*
 * Chooses the output: the SDL device when sound is wanted and it opens, otherwise the null
 * backend, so Create gives the caller a usable backend either way.
 */
#include "engine/audio/AudioBackend.h"

#include <string>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioBackend> AudioBackend::Create(AudioMixer& mixer, bool headless) {
    if (!headless) {
        std::string error;
        if (auto sdl = SdlAudioBackend::Open(mixer, &error)) return sdl;
        Log::Warning("Audio: no output device could be opened (" + error + "); sound is off");
    }
    return std::make_unique<NullAudioBackend>(mixer);
}

}  // namespace engine
