#pragma once
// Base of every weapon a fighter holds. The holder sees it as a WeaponSlot (the fixed joint that
// pins the weapon to the hand, the Active switch and the super-hit request). The weapon is a
// body of its own: when
// it strikes another fighter's body part it pushes, recoils, plays a sound and (at most once per
// TimeBetweenHits of quiet) damages that fighter; against another weapon it only clashes.
// The base super hit multiplies damage and force for superHitDurationTime, swaps the hit
// effect and lights the trails and particles; subclasses add their own move on top.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionHandler.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/weapon_slot/WeaponSlot.h"

namespace engine {
class AudioSource;
class Collider2D;
class FixedJoint2D;
class GameObject;
class Transform;
}  // namespace engine

namespace MyGame {

class Body;
class Stickman;

class Weapon : public WeaponSlot, public engine::CollisionHandler {
  public:
    SR_COMPONENT(Weapon)

    // Settings (per template).
    engine::Ref<engine::GameObject> HitParticles;       // effect of a counted hit or a clash
    engine::Ref<engine::GameObject> SuperHitParticles;  // used instead while a super hit lasts
    std::string hitWithBodySound = "hit_1";             // clip names of the audio system
    std::string hitWithWeaponSound = "sword_clash";
    std::string superHitSound = "whoosh";
    float Damage = 5;
    float Force = 100;
    float TimeBetweenHits = 0.4f;  // quiet time between body contacts for the next to count
    float superHitReloadingTime = 6;
    float superHitDurationTime = 3;
    float superHitDamageCoef = 2;
    float superHitForceCoef = 1.5f;
    bool trailAlwaysEnabled = false;
    bool particlesAlwaysEnabled = false;
    bool useRecoil = true;
    bool disableHandIK = true;
    bool enableHitOnCollision = true;

    // Run-time state. The plain pointers name objects of the holder's own tree (or, for
    // bodyPart, the part of the contact being handled) and are not kept beyond that.
    engine::Ref<engine::GameObject> defaultHitParticles;
    std::vector<engine::Ref<engine::TrailRenderer>> trails;
    engine::Collider2D* w_coll = nullptr;
    engine::Ref<engine::ParticleSystem> particles;
    engine::Rigidbody2D* rbody = nullptr;
    engine::Ref<engine::Rigidbody2D> coll_rbody;
    Body* bodyPart = nullptr;
    Stickman* stickman = nullptr;
    engine::Transform* handTransform = nullptr;
    engine::AudioSource* audioSource = nullptr;
    float hitTimer = 0;       // seconds since the last body contact
    float superHitTimer = 0;  // seconds since the last super hit started (or creation)

    // Asks for the special move; a weapon starts it only when reloaded and active.
    void SuperHit() override;
    // Switches the weapon, and the automatic fire of a gun on it, on or off.
    void Active(bool value) override;
    using WeaponSlot::Active;

    // Overridable moments: a subclass runs the base first.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Fields(engine::FieldVisitor& v) override;

  protected:
    bool Reloaded() const { return superHitTimer >= superHitReloadingTime; }
    // The base super hit; false when it was refused (not reloaded or not active), so that a
    // subclass never starts its own move on a weapon that is switched off.
    bool StartSuperHit();
    void ClearTrails();
    void SpawnHitEffect(engine::Vector2 at) const;
    void PlaySound(const engine::AudioClipPtr& clip) const;

  private:
    static constexpr int kSparksPerWeapon = 6;       // sparks live half a second; clashes come fast
    static constexpr int kSuperSparksPerWeapon = 3;  // a super hit's, 0.8 s
    void EndSuperHit();
    void Clash(Weapon& other, engine::Vector2 hitPoint);
    void StrikeBody(const engine::Collision2D& collision, engine::Vector2 hitPoint);
    void PauseHandIK();

    engine::AudioClipPtr bodyClip_, weaponClip_, superHitClip_;
};

}  // namespace MyGame
