#pragma once
// The launcher of every weapon that acts at a distance. It fires projectile templates from its
// spawn point along the spawn point's up direction: on its own at `speed` shots a minute while
// it has shots left (negative: no end), or when its weapon calls Fire (a super hit). A shot
// carries the weapon's current damage, so one fired during a super hit hurts like one.
#include <string>
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace MyGame {

class Weapon;

class Gun : public engine::Component {
  public:
    SR_COMPONENT(Gun)

    engine::Ref<engine::GameObject> shotEffectPrefab;  // muzzle effect; may be none
    engine::Ref<engine::GameObject> projectilePrefab;  // what is fired; weapons swap it
    bool setObjectLayer = true;                        // the projectile takes the gun's layer
    std::string shotSound = "shot";
    std::string noAmmoSound = "no_ammo";        // when automatic fire runs out
    engine::Ref<engine::Transform> spawnPoint;  // where and which way shots leave
    float power = 0;                            // force of a shot
    float speed = 60;                           // automatic shots a minute
    int shotsNumber = 0;                        // automatic shots left; 0 none, negative no end
    bool randomizePower = false;                // each shot 0.75..1.25 x power
    engine::Ref<engine::TextMesh> counterText;  // shows the shots left; may be none
    bool Active = true;                         // automatic fire allowed

    // Run-time state.
    float lastShotTime = 0;  // seconds since the last automatic shot
    float shotPower = 0;     // of the last shot
    engine::AudioSource* audioComponent = nullptr;
    Weapon* weapon = nullptr;

    engine::GameObject* shotEffect() const { return shotEffect_.get(); }
    engine::GameObject* obj() const { return obj_.get(); }  // the last projectile fired

    void SetActive(bool value) { Active = value; }
    // Fires one projectile now.
    void Fire();

    void Awake() override;
    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void ShowCounter();

    engine::Ref<engine::GameObject> shotEffect_;
    engine::Ref<engine::GameObject> obj_;
    engine::AudioClipPtr shotClip_, noAmmoClip_;
    int shownShots_ = 0;  // what the counter says, so that it is rewritten only on a change
    bool counterShown_ = false;
};

}  // namespace MyGame
