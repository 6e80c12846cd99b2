#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Float32 stereo at the mixer's rate (48 kHz by default); SDL converts if the device wants
// something else.
class SdlAudioBackend final : public AudioBackend {
  public:
    // Returns nullptr (with the SDL error in `error`) if no device could be opened.
    static std::unique_ptr<SdlAudioBackend> Open(AudioMixer& mixer, std::string* error = nullptr);
    ~SdlAudioBackend() override;

    const char* name() const override { return "sdl"; }
    bool audible() const override { return true; }
    void Update(float) override {}

  private:
    SdlAudioBackend(AudioMixer& mixer, unsigned device) : mixer_(mixer), device_(device) {}
    static void Callback(void* user, unsigned char* stream, int length);

    AudioMixer& mixer_;
    unsigned device_;
};

}  // namespace engine
