/*
 * Runs a storm from two timers. Start clamps the level's values, resolves sound names to clips,
 * starts the rain loop and draws the first waiting times; Update advances the timers and starts
 * the Flash and Gust routines when they run out. Each routine clears its own handle at the end, so
 * a handle still set in Update means an effect is under way and has to be stopped before the next.
 */
#include "game/level_objects/Thunder.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "game/core/PlayerDataManager.h"
#include "game/localisation_audio/GameClips.h"

SR_REGISTER_COMPONENT(MyGame::Objects::Thunder);

namespace MyGame::Objects {

using engine::Vector3;

namespace {
// Falls back to the origin when there is no main camera, so effects can still be placed.
engine::Vector3 CameraPosition() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->transform()->position() : Vector3();
}
}  // namespace

void Thunder::Start() {
    // Intervals of zero would flash every frame: not what any level means.
    lightningInterval = std::max(lightningInterval, 0.1f);
    windInterval = std::max(windInterval, 0.1f);
    gustLength = std::max(gustLength, 0.0f);
    lightningLength = std::max(lightningLength, 0.0f);
    audioSource = GetComponent<engine::AudioSource>();
    particles = GetComponent<engine::ParticleSystem>();
    if (particles) particles->simulationSpace = engine::SimulationSpace::Local;
    const std::string owner = "Thunder on '" + gameObject()->name() + "'";
    // Names that find no clip are left out, so the clip list can be shorter than the name list;
    // random picks must use the clip list's size.
    for (const std::string& name : lightningSounds)
        if (auto clip = GameClips::Find(name, owner, "lightningSounds")) lightningClips_.push_back(clip);
    for (const std::string& name : windSounds)
        if (auto clip = GameClips::Find(name, owner, "windSounds")) windClips_.push_back(clip);
    if (audioSource && !rainSound.empty()) {
        if (auto clip = GameClips::Find(rainSound, owner, "rainSound")) {
            // The rain takes the source's own clip, while flashes and gusts use PlayOneShot on the
            // same source.
            audioSource->setClip(clip);
            audioSource->setLoop(true);
            audioSource->Play();
        }
    }
    // Each wait varies by a quarter either way: an interval of 5 gives 3.75 to 6.25 seconds.
    nextFlashTime = engine::Random::Range(0.75f * lightningInterval, 1.25f * lightningInterval);
    nextGustTime = engine::Random::Range(0.75f * windInterval, 1.25f * windInterval);
}

void Thunder::Update() {
    const float dt = engine::Time::deltaTime();
    // A timer that is switched off keeps its value, so switching it on again resumes the wait.
    // sinceFlash_ runs regardless, as it measures the real gap between flashes.
    if (lightning) lightningTimer += dt;
    if (wind) windTimer += dt;
    sinceFlash_ += dt;
    if (lightningTimer > nextFlashTime) {
        // Reduced flashing holds a flash back until the gap has passed; the storm's own rhythm
        // is kept otherwise.
        if (!Managers::PlayerDataManager::ReduceFlashingOn() || sinceFlash_ >= MinFlashGap) {
            lightningTimer = 0;
            nextFlashTime = engine::Random::Range(0.75f * lightningInterval, 1.25f * lightningInterval);
            if (flashRoutine_) StopRoutine(flashRoutine_);
            // A replaced flash would otherwise hang over the view at its last brightness.
            if (flash) engine::Destroy(flash.get());
            flash = nullptr;
            sinceFlash_ = 0;
            flashRoutine_ = StartRoutine(Flash());
        }
    }
    if (windTimer > nextGustTime) {
        windTimer = 0;
        nextGustTime = engine::Random::Range(0.75f * windInterval, 1.25f * windInterval);
        // A stopped gust never reaches its own reset of the rain's force; the new one sets the
        // force itself and resets it when it ends.
        if (gustRoutine_) StopRoutine(gustRoutine_);
        gustRoutine_ = StartRoutine(Gust());
    }
}

engine::Routine Thunder::Flash() {
    ++flashCount;
    // Drawn even when there are no clips; the index is used only after the empty check below.
    const int sound = engine::Random::Range(0, static_cast<int>(lightningClips_.size()));
    float flashTime = 0;
    flashAlpha = 1;
    const float dx = static_cast<float>(engine::Random::Range(-3, 3));
    const float dy = static_cast<float>(engine::Random::Range(-1, 1));
    const float angle = static_cast<float>(engine::Random::Range(-10, 40));
    if (lightningPrefab)
        flash = engine::Instantiate(lightningPrefab.get(), CameraPosition() + Vector3(dx, dy, 2), angle);
    if (audioSource && !lightningClips_.empty())
        audioSource->PlayOneShot(lightningClips_[static_cast<size_t>(sound)], 1.0f);
    // Every shape of the flash fades together, each from its own authored transparency.
    flashShapes_.clear();
    if (flash)
        for (engine::ShapeRenderer* r : flash->GetComponentsInChildren<engine::ShapeRenderer>(true))
            flashShapes_.push_back({engine::Ref<engine::ShapeRenderer>(r), r->alpha()});
    // Read once per flash, so a change of the setting shows from the next flash on.
    const float brightness = Managers::PlayerDataManager::ReduceFlashingOn() ? DimmedAlpha : 1.0f;
    while (flashTime < lightningLength) {
        const float dt = engine::Time::deltaTime();
        flashTime += dt;
        // Alpha drops by 1 per second whatever lightningLength is, so a flash of 0.5 s is removed
        // at about half brightness. A shape authored at 0.8 has, after 0.25 s with reduced
        // flashing, 0.75 * 0.3 * 0.8 = 0.18.
        flashAlpha -= dt;
        for (auto& [shape, alpha] : flashShapes_)
            if (shape) shape->setAlpha(std::max(flashAlpha, 0.0f) * brightness * alpha);
        co_await engine::Wait::EndOfFrame();
    }
    if (flash) engine::Destroy(flash.get());
    flash = nullptr;
    flashRoutine_ = {};
}

engine::Routine Thunder::Gust() {
    if (windPrefab) {
        engine::GameObject* gust =
            engine::Instantiate(windPrefab.get(), CameraPosition() + Vector3(0, 0, 1), 0);
        // The delayed destroy does not depend on this routine, so the gust object still goes if a
        // newer gust stops the routine first.
        if (gust) engine::Destroy(gust, gustLength);
    }
    if (audioSource && !windClips_.empty()) {
        const int i = engine::Random::Range(0, static_cast<int>(windClips_.size()));
        audioSource->PlayOneShot(windClips_[static_cast<size_t>(i)], 0.4f);
    }
    if (particles) particles->forceOverLifetimeX = -windForce;
    co_await engine::Wait::Seconds(gustLength);
    // Between gusts the rain keeps a slight sideways force of -1, not zero.
    if (particles) particles->forceOverLifetimeX = -1;
    gustRoutine_ = {};
}

void Thunder::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, lightningInterval);
    SR_FIELD(v, windInterval);
    SR_FIELD(v, gustLength);
    SR_FIELD(v, lightningLength);
    SR_FIELD(v, windForce);
    SR_FIELD(v, lightningPrefab);
    SR_FIELD(v, windPrefab);
    SR_FIELD(v, rainSound);
    SR_FIELD(v, lightningSounds);
    SR_FIELD(v, windSounds);
    SR_FIELD(v, lightning);
    SR_FIELD(v, wind);
    SR_FIELD(v, lightningTimer);
    SR_FIELD(v, windTimer);
    SR_FIELD(v, nextFlashTime);
    SR_FIELD(v, nextGustTime);
    SR_FIELD(v, audioSource);
    SR_FIELD(v, particles);
}

}  // namespace MyGame::Objects
