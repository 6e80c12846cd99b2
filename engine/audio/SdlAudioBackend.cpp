#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(AudioMixer& mixer, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // ~10 ms at 48 kHz: short enough for hits to feel immediate
    want.callback = &SdlAudioBackend::Callback;
    SDL_AudioSpec have{};
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(mixer, 0));
    want.userdata = backend.get();
    // No allowed changes: SDL converts to the device format behind the callback.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->device_ = device;
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing waits for a running callback, so the mixer is not touched after this.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* user, unsigned char* stream, int length) {
    auto* self = static_cast<SdlAudioBackend*>(user);
    self->mixer_.Render(reinterpret_cast<float*>(stream), length / int(2 * sizeof(float)));
}

}  // namespace engine
