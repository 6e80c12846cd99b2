#pragma once
// The engine's audio: owns the mixer and its output backend, pumps the headless clock once
// per frame, keeps the clips that data files can name, and knows the active listener.
// Components find it through Current(); without one they play nothing.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipMaker.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {

class AudioListener;

class AudioSystem final : public EngineSystem {
  public:
    // Sounds this far left/right of the listener (world units) reach the widest pan.
    static constexpr float kPanDistance = 15.0f;
    // Never pan fully into one ear: the game is 2D and both speakers should carry it.
    static constexpr float kMaxPan = 0.6f;

    // headless: no device is opened (the null backend keeps time instead).
    explicit AudioSystem(bool headless, int voices = AudioMixer::kDefaultVoices);
    ~AudioSystem() override;

    // The running engine's audio system, or nullptr.
    static AudioSystem* Current();

    AudioMixer& mixer() { return *mixer_; }
    AudioBackend& backend() { return *backend_; }

    // Clips that AudioSource's "clip" field can name.
    void AddClip(AudioClipPtr clip);
    void AddClips(const std::vector<AudioClipPtr>& clips);
    AudioClipPtr FindClip(std::string_view name) const;
    // Clips made away from the frames (ClipMaker): each is there at once, pending (it plays
    // nothing), and gets its sound when made; a looping source that was asked to play a pending
    // clip starts then.
    void MakeClips(std::vector<ClipRecipe> recipes, ClipMaker::Options options);
    // Clips that stay pending (runs nobody hears): lookups find them, and they play nothing.
    void AddSilentClips(const std::vector<std::string>& names);
    bool clipsPending() const { return maker_ != nullptr; }
    // Blocks until the clips under way are made, and hands them out.
    void FinishClips();

    AudioListener* listener() const { return listener_; }
    void SetListener(AudioListener* listener) { listener_ = listener; }
    void ClearListener(const AudioListener* listener);
    // Stereo position of a sound at `position` relative to the listener (0 without one).
    float PanFor(Vector2 position) const;

    void AfterLateUpdate() override;

  private:
    void AdoptMadeClips();

    // The backend holds a reference to the mixer: declared after it, so it closes first.
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioClipPtr> clips_;
    std::unique_ptr<ClipMaker> maker_;
    std::vector<std::shared_ptr<AudioClip>> pending_;  // what maker_ is making, in its order
    AudioListener* listener_ = nullptr;
};

}  // namespace engine
