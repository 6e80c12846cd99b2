#pragma once
// A storm: rain (the particle system on the object) with a looping rain sound, lightning flashes
// about every lightningInterval seconds and wind gusts about every windInterval seconds that push
// the rain sideways. At most one flash and one gust run at a time; a new one replaces the old.
// With "Reduce flashing" on, flashes are dimmed and never come closer than MinFlashGap.
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"

namespace MyGame::Objects {

class Thunder : public engine::Component {
  public:
    SR_COMPONENT(Thunder)

    float lightningInterval = 5;
    float windInterval = 5;
    float gustLength = 1;
    float lightningLength = 0.5f;
    float windForce = 4;
    engine::Ref<engine::GameObject> lightningPrefab;  // a template with a shape renderer
    engine::Ref<engine::GameObject> windPrefab;
    std::string rainSound;
    std::vector<std::string> lightningSounds;
    std::vector<std::string> windSounds;
    bool lightning = true;
    bool wind = true;
    float lightningTimer = 0;
    float windTimer = 0;
    float nextFlashTime = 0;
    float nextGustTime = 0;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::ParticleSystem> particles;

    // The running flash and its alpha (falls below 0 when a flash lasts more than a second).
    engine::Ref<engine::GameObject> flash;
    float flashAlpha = 0;
    int flashCount = 0;  // flashes started since the scene began

    // With reduced flashing: the flash's brightness is scaled by this, and flashes are at least
    // this far apart, so that no second holds more than three.
    static constexpr float DimmedAlpha = 0.3f;
    static constexpr float MinFlashGap = 0.34f;

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::Routine Flash();
    engine::Routine Gust();
    engine::RoutineHandle flashRoutine_, gustRoutine_;
    std::vector<engine::AudioClipPtr> lightningClips_, windClips_;
    std::vector<std::pair<engine::Ref<engine::ShapeRenderer>, float>> flashShapes_;
    float sinceFlash_ = 1e9f;
};

}  // namespace MyGame::Objects
