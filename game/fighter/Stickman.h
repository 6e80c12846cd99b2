#pragma once
// The fighter: turns a ragdoll of rigid body parts into a controllable stick-figure warrior.
// A controller writes hAxis/vAxis each frame; from them the fighter pushes its main body,
// jumps, keeps itself upright and on its feet, places the hand targets and charges the super
// jump. It owns its health, raises Damaged/Healed/Died, creates its weapon at start and
// explodes at death.
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/WeaponsData.h"
#include "game/hud/ProgressBar.h"
#include "game/weapon_slot/WeaponSlot.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class AudioSource;
}  // namespace engine
class Hinge2DIkSolver;

namespace MyGame {
class Ragdoll;
class StickmanAnimator;

class Stickman : public engine::Component {
  public:
    SR_COMPONENT(Stickman)

    using ProgressBarRef = engine::Ref<UI::Elements::ProgressBar>;
    using ObjectRef = engine::Ref<engine::GameObject>;

    ProgressBarRef jumpBar;
    float MaxHealth = 100;
    ProgressBarRef healthBar;
    ObjectRef Center;
    ObjectRef RightHandTarget, LeftHandTarget;
    ObjectRef PointsRoot;
    ObjectRef StunParticles;
    ObjectRef Shield;
    ObjectRef healParticles;
    std::string jumpSound = "jump";  // clip names, looked up in the audio system
    std::string deathSound = "scream_1";
    float jumpForce = 30;
    float moveForce = 15;
    float stabilizationSpeed = 1;
    // While a foot is on the ground and the fighter does not jump, the body's rise is damped:
    // per second of rise speed, as a share of the fighter's weight (0: off), and at most this
    // many times its weight, so a blow still throws it.
    float footingDamping = 0;
    float footingMaxWeights = 4;
    float handRotatonForce = 40;
    bool RandomWeapon = false;
    bool Unarmed = false;  // holds nothing, whatever the weapon fields say (a training dummy)
    int weaponIndex = 0;
    int maxSuperJumps = 1;
    float superJumpReloadingTime = 1;
    bool Active = true;
    bool SecondPlayer = false;
    float TimeToSuperJump = 1;
    float damageTakenScale = 1;  // share of each hit's damage taken (an assist softens a human's)
    static constexpr float superJumpCoef = 1.75f;

    // Run-time state.
    float joystickUpTime = 0;
    float hAxis = 0, vAxis = 0;
    int superJumpsCount = 0;
    engine::Rigidbody2D* stickBody = nullptr;
    engine::GameObject* leftFoot = nullptr;
    engine::GameObject* rightFoot = nullptr;
    engine::Rigidbody2D* rightHand = nullptr;
    engine::Rigidbody2D* leftHand = nullptr;
    engine::Vector2 upForce, sideForce;
    StickmanAnimator* anim = nullptr;
    Hinge2DIkSolver* rightHandSolver = nullptr;
    Hinge2DIkSolver* leftHandSolver = nullptr;
    Hinge2DIkSolver* leftFootSolver = nullptr;
    Hinge2DIkSolver* rightFootSolver = nullptr;
    engine::Ref<WeaponSlot> leftWeapon, rightWeapon;
    const WeaponData* weaponData = nullptr;
    engine::AudioSource* audioSource = nullptr;
    int hideHealthBarTweenID = 0;

    engine::Event<Stickman*, float> Damaged;
    engine::Event<Stickman*, float> Healed;
    engine::Event<Stickman*> Died;

    Ragdoll* ragdoll() const { return ragdoll_; }
    bool HandsIKActive() const { return handsIKActive_; }
    void HandsIKActive(bool value) { handsIKActive_ = value; }
    bool IsAlive() const { return isAlive_; }
    void IsAlive(bool value);
    float CurrentHealth() const { return currentHealth_; }

    void Hit(float damage);
    // The same, naming what dealt it (a weapon's or a projectile's object), for the match report.
    void Hit(float damage, std::string_view by);
    // What dealt the hit being reported by Damaged (empty when the caller did not say).
    const std::string& lastHitBy() const { return lastHitBy_; }
    // Dies at once whatever its health (a fall out of the level), as a deadly hit would kill.
    void Kill();
    void Stun(float duration);
    void Heal(int hp);
    void EnableShield(float duration);
    void SuperJump();
    void UseSuperHit();
    void SetActive(bool value) { Active = value; }
    void SetWeaponLayer(WeaponSlot* weapon);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void CurrentHealth(float value);
    void FindParts();
    void CreateWeapons();
    void Stabilize();
    void KeepFooting();
    void PlaySound(const std::string& clip);
    static void Show(engine::GameObject* o, bool shown);

    Ragdoll* ragdoll_ = nullptr;
    bool handsIKActive_ = true;
    bool isAlive_ = false;
    float currentHealth_ = 0;
    float mass_ = 0;               // of the whole figure, for the footing damping
    engine::Vector2 hipLocal_;     // where the thighs join the main body, in its own axes
    float sinceJumpAsked_ = 1e9f;  // seconds since the controller last asked for a jump
    std::string lastHitBy_;
};

}  // namespace MyGame
