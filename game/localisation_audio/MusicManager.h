#pragma once
// One looping music track per scene, picked at random from `clips` before the first frame, on the
// sound source of the same object. It follows the player's Music setting live: switching music
// off mutes the running track (it keeps going), switching it on lets it be heard from where it
// has got to.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/PlayerDataManager.h"

namespace MyGame::Managers {

class MusicManager : public engine::Component {
  public:
    SR_COMPONENT(MusicManager)

    MusicManager() = default;
    MusicManager(const MusicManager& other)
        : Component(other), clips(other.clips), currentClip(other.currentClip) {}

    // The most recently created music manager (none once its scene has gone).
    static MusicManager* Instance() { return instance.get(); }

    std::vector<std::string> clips{"music_menu"};
    int currentClip = 0;

    engine::AudioSource* audioComponent() const { return audioComponent_.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void OnMusicChanged(bool value);

    static inline engine::Ref<MusicManager> instance;
    engine::Ref<engine::AudioSource> audioComponent_;
    engine::Ref<PlayerDataManager> playerDataManager;
    engine::Event<bool>::Subscription musicChanged_;
};

}  // namespace MyGame::Managers
