#pragma once
// Persistent service with one sound source for the shared interface and effect sounds. Each
// operation sets the source's pitch and plays its clip once over whatever is sounding; the pitch
// belongs to the source, so a later sound at pitch 1 also brings a scream still sounding back to
// normal. These sounds do not consult the player's Sound setting.
//
// Clips are named by the fields (the audio system's clips, synthesised at start-up) and are
// looked up with the source before the first frame; until then every operation plays nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/core/GenericSingletonClass.h"

namespace MyGame {

class SoundManager : public GenericSingletonClass<SoundManager> {
  public:
    SR_COMPONENT(SoundManager)

    static constexpr float ScreamPitch = 1.2f;
    static constexpr float RicochetVolumeScale = 0.4f;

    std::string clickSound = "click";
    std::string starSound = "star";
    std::string crateDestroySound = "crate_break";
    std::string explosionSound = "explosion";
    std::string shotSound = "shot";
    std::string rocochetSound = "ricochet";
    std::string noAmmoSound = "no_ammo";
    std::vector<std::string> stickmanScreamSounds{"scream_1", "scream_2", "scream_3"};

    void PlayClick() { Play(click_, 1.0f, 1.0f); }
    void PlayStar() { Play(star_, 1.0f, 1.0f); }
    void PlayCrateDestroy() { Play(crateDestroy_, 1.0f, 1.0f); }
    void PlayExplosion() { Play(explosion_, 1.0f, 1.0f); }
    void PlayScream();
    void PlayShot() { Play(shot_, 1.0f, 1.0f); }
    void PlayRicochet() { Play(ricochet_, 1.0f, RicochetVolumeScale); }
    void PlayNoAmmo() { Play(noAmmo_, 1.0f, 1.0f); }

    engine::AudioSource* audioComponent() const { return audioComponent_.get(); }

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void Play(const engine::AudioClipPtr& clip, float pitch, float volumeScale);

    engine::Ref<engine::AudioSource> audioComponent_;
    engine::AudioClipPtr click_, star_, crateDestroy_, explosion_, shot_, ricochet_, noAmmo_;
    std::vector<engine::AudioClipPtr> screams_;
    uint32_t screamRng_ = 2463534242u;
};

}  // namespace MyGame
