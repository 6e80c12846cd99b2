#pragma once
// Where the mixer's output goes. The SDL backend pulls buffers from the mixer on the
// device's callback thread; the null backend opens nothing and, when pumped once per frame,
// advances the mixer by the frame's time so one-shots still finish in headless runs.
#include <memory>

namespace engine {

class AudioMixer;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // False for the null backend (nothing is heard).
    virtual bool audible() const = 0;
    // Called once per frame on the main thread with the frame's unscaled time.
    virtual void Update(float deltaSeconds) = 0;

    // Opens the SDL device unless `headless`; if the device can't be opened, logs one line
    // and returns the null backend instead. The mixer must outlive the backend.
    static std::unique_ptr<AudioBackend> Create(AudioMixer& mixer, bool headless);
};

}  // namespace engine
