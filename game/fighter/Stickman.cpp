/*
 * Runs a fighter from spawn to death: it turns the stick axes into forces and hand targets, arms
 * the hands, tracks health and applies timed states. OnEnable caches components, then Start has
 * FindParts read the Ragdoll's part list before CreateWeapons uses the hand solvers found there.
 * Update drives the figure while it is alive, Active and the level still runs; otherwise it just
 * keeps the body upright. Health changes go through CurrentHealth, which leads to IsAlive(false)
 * at zero. Timed effects are delayed calls bound to the game object.
 */
#include "game/fighter/Stickman.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "game/fighter/Body.h"
#include "game/fighter/FighterServices.h"
#include "game/fighter/Hinge2DIkSolver.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/StickmanAnimator.h"
#include "game/hud/ProgressBar.h"
#include "game/weapon_slot/WeaponSlot.h"

SR_REGISTER_COMPONENT(MyGame::Stickman);

namespace MyGame {

using engine::Vector2;
using engine::Vector3;

// Accepts null, so optional effects and bars can be passed without a check.
void Stickman::Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// A lookup may find nothing; the rest of the class tests these pointers before use.
void Stickman::OnEnable() {
    audioSource = GetComponent<engine::AudioSource>();
    stickBody = GetComponent<engine::Rigidbody2D>();
    ragdoll_ = GetComponentInParent<Ragdoll>();
    anim = GetComponent<StickmanAnimator>();
}

void Stickman::Start() {
    isAlive_ = true;
    // Setting the health also shows the bar, so the line that hides it has to come after this one.
    CurrentHealth(MaxHealth);
    if (healthBar) Show(healthBar->gameObject(), false);
    Show(StunParticles, false);
    Show(healParticles, false);
    Show(Shield, false);

    // Must precede CreateWeapons, which hangs the weapons on the hand solvers stored here.
    FindParts();
    CreateWeapons();

    superJumpsCount = maxSuperJumps;
    if (jumpBar) Show(jumpBar->gameObject(), false);

    FighterServices::SubscribeDeathListener(*this);
}

// Adds up the parts' mass and finds the hip point, both for KeepFooting, then stores the feet and
// hands with their IK solvers. It relies on the list that Ragdoll::Awake fills.
void Stickman::FindParts() {
    if (!ragdoll_) return;
    mass_ = 0;
    int hips = 0;
    Vector2 hip;
    for (Body* b : ragdoll_->BodyParts()) {
        auto* rb = b->GetComponent<engine::Rigidbody2D>();
        if (rb) mass_ += rb->mass();
        auto* hinge = b->GetComponent<engine::HingeJoint2D>();
        // Only a thigh hinged directly to stickBody counts. Its anchor is in the thigh's own
        // space: GetRelativePoint takes it to the world and GetPoint from there into stickBody's
        // space, where it stays valid as the body moves and turns.
        if (rb && hinge && stickBody && hinge->connectedBody() == stickBody &&
            (b->bodyType == Body::BodyTypes::LeftThigh || b->bodyType == Body::BodyTypes::RightThigh)) {
            hip += stickBody->GetPoint(rb->GetRelativePoint(hinge->anchor()));
            ++hips;
        }
    }
    // The mean of the hips found: (-0.1, -0.4) and (0.1, -0.4) give (0, -0.4). With none found it
    // is the body's own origin, which also avoids a division by zero.
    hipLocal_ = hips > 0 ? hip * (1.0f / static_cast<float>(hips)) : Vector2{};
    auto solverOf = [](Body* b) { return b->gameObject()->GetComponentInChildren<Hinge2DIkSolver>(true); };
    for (Body* b : ragdoll_->BodyParts()) {
        switch (b->bodyType) {
            case Body::BodyTypes::LeftFoot:
                // A limb that is already set is kept along with its solver, so the first part of a
                // type wins. The same goes for the other foot and both hands.
                if (!leftFoot) {
                    leftFoot = b->gameObject();
                    leftFootSolver = solverOf(b);
                }
                break;
            case Body::BodyTypes::RightFoot:
                if (!rightFoot) {
                    rightFoot = b->gameObject();
                    rightFootSolver = solverOf(b);
                }
                break;
            case Body::BodyTypes::RightHand:
                if (!rightHand) {
                    rightHand = b->GetComponent<engine::Rigidbody2D>();
                    rightHandSolver = solverOf(b);
                }
                break;
            case Body::BodyTypes::LeftHand:
                if (!leftHand) {
                    leftHand = b->GetComponent<engine::Rigidbody2D>();
                    leftHandSolver = solverOf(b);
                }
                break;
            default:
                break;
        }
    }
}

// Settles weaponIndex and weaponData, then attaches one weapon to the right hand and, for a
// two-handed one, a second to the left. Without a prefab or a right hand solver neither hand gets
// a weapon. weaponIndex ends up holding the weapon really chosen, not the one asked for.
void Stickman::CreateWeapons() {
    if (Unarmed) {
        weaponIndex = 0;
        weaponData = nullptr;
        return;
    }
    int count = FighterServices::WeaponCount();
    if (RandomWeapon || weaponIndex == 0) {
        // Index 0 is the catalogue's "random" entry. Without any unlocked weapon the fighter
        // fights bare-handed rather than spinning for ever.
        if (!FighterServices::AnyUnlockedWeapon()) {
            weaponIndex = 0;
        } else {
            // Range leaves out its upper end, so a catalogue of 5 draws from 1 to 4 and cannot
            // land on the "random" entry again. Locked or unavailable weapons are drawn anew.
            do weaponIndex = engine::Random::Range(1, count);
            while (FighterServices::WeaponLocked(weaponIndex) ||
                   !FighterServices::WeaponAvailable(weaponIndex));
        }
    } else if (weaponIndex < count && !FighterServices::WeaponAvailable(weaponIndex)) {
        // A weapon whose file is bad: the fighter still fights, with the first that works.
        const int first = FighterServices::FirstAvailableWeapon();
        engine::Log::Warning("Stickman '" + name() + "': weapon " + std::to_string(weaponIndex) +
                             " is unavailable; it fights with weapon " + std::to_string(first));
        weaponIndex = first;
    }
    weaponData = FighterServices::Weapon(weaponIndex);
    // An index at or past the end skips the availability check above and is reported here. An
    // empty catalogue gives no warning.
    if (!weaponData && count > 0)
        engine::Log::Warning("Stickman '" + name() + "': weaponIndex " + std::to_string(weaponIndex) +
                             " is not in the weapon catalogue (0.." + std::to_string(count - 1) +
                             "); it fights bare-handed");
    engine::GameObject* prefab = FighterServices::WeaponPrefab(weaponData);
    if (!prefab || !rightHandSolver) return;

    engine::GameObject* right = engine::Instantiate(prefab, rightHandSolver->transform());
    rightWeapon = right ? right->GetComponent<WeaponSlot>() : nullptr;
    if (rightWeapon) {
        if (rightWeapon->joint)
            rightWeapon->joint->setConnectedBody(rightHandSolver->GetComponent<engine::Rigidbody2D>());
        rightWeapon->Active(true);
        SetWeaponLayer(rightWeapon);
    }

    if (FighterServices::TwoHands(weaponData) && leftHandSolver) {
        engine::GameObject* left = engine::Instantiate(prefab, leftHandSolver->transform());
        leftWeapon = left ? left->GetComponent<WeaponSlot>() : nullptr;
        if (leftWeapon) {
            engine::Transform* t = left->transform();
            Vector3 p = t->localPosition();
            // The left weapon starts from the prefab's pose for the right hand. From a local
            // position of (0.3, -0.1), an inverted weapon goes to (-0.3, 0.1) with its rotation
            // negated, and any other goes to (-0.1, 0.3) with its rotation cleared.
            if (FighterServices::LeftHandInverted(weaponData)) {
                t->setLocalRotation(-t->localRotation());
                t->setLocalPosition({-p.x, -p.y, p.z});
            } else {
                t->setLocalRotation(0);
                t->setLocalPosition({p.y, p.x, p.z});
            }
            SetWeaponLayer(leftWeapon);
            if (leftWeapon->joint)
                leftWeapon->joint->setConnectedBody(leftHandSolver->GetComponent<engine::Rigidbody2D>());
            leftWeapon->Active(true);
            leftHandSolver->active = true;
        }
    }
}

// The fighter's tag picks the layer. Another tag, or a project without that layer name, leaves the
// weapon on its prefab's layers.
void Stickman::SetWeaponLayer(WeaponSlot* weapon) {
    if (!weapon) return;
    int layer = -1;
    if (gameObject()->CompareTag("Player"))
        layer = engine::LayerMask::NameToLayer("PlayerWeapon");
    else if (gameObject()->CompareTag("Enemy"))
        layer = engine::LayerMask::NameToLayer("EnemyWeapon");
    if (layer < 0) return;
    // The weapon's object and every active object below it.
    struct Walk {
        static void Apply(engine::GameObject* o, int layer, bool isRoot) {
            // The weapon's root is changed even while inactive; further down, an inactive object
            // is skipped with everything under it.
            if (!isRoot && !o->activeSelf()) return;
            o->setLayer(layer);
            for (engine::Transform* c : o->transform()->children()) Apply(c->gameObject(), layer, false);
        }
    };
    Walk::Apply(weapon->gameObject(), layer, true);
}

void Stickman::Update() {
    // The animator is reset here because it would otherwise keep walking at its last speed. The
    // torque still runs, so a stunned fighter stays on its feet. The jump clock below stands still
    // meanwhile.
    if (!isAlive_ || !Active || FighterServices::LevelCompleted()) {
        if (anim) {
            anim->SetWalking(false);
            anim->SetWalkSpeed(0);
        }
        Stabilize();
        return;
    }

    sinceJumpAsked_ += engine::Time::deltaTime();
    // Less than half up drops the charge and the lift. Anything higher asks for a jump and, while
    // a super jump is left, keeps charging it.
    if (vAxis < 0.5f) {
        joystickUpTime = 0;
        upForce = {};
        // Hidden already on most frames: switching it off again would walk its tree for nothing.
        if (jumpBar && jumpBar->gameObject()->activeSelf()) Show(jumpBar->gameObject(), false);
    } else {
        upForce = {0, jumpForce};
        sinceJumpAsked_ = 0;
        if (superJumpsCount > 0) {
            // One fixed step per frame, not the frame's own length (the charge counts frames).
            joystickUpTime += engine::Time::fixedDeltaTime();
            if (jumpBar) {
                if (!jumpBar->gameObject()->activeSelf()) Show(jumpBar->gameObject(), true);
                jumpBar->CurrentValue(joystickUpTime / TimeToSuperJump);
            }
            // With a fixed step of 0.02 and a TimeToSuperJump of 0.6, say, the stick must be held
            // for about 30 frames. SuperJump lowers the count, which stops the charging until the
            // reload.
            if (TimeToSuperJump <= joystickUpTime) SuperJump();
        }
    }

    // A dead zone: 0.05 gives no force, while 0.5 gives half of moveForce.
    sideForce = std::fabs(hAxis) < 0.1f ? Vector2{} : Vector2{hAxis * moveForce, 0};

    // The targets lie along the stick's direction from the body. Pushed fully right, the right
    // hand aims 8 units right and the left hand 8 units left; with an inverted left weapon the
    // left hand aims 2 units right instead.
    Vector3 P = transform()->position();
    if (RightHandTarget) RightHandTarget->transform()->setPosition(P + Vector3(hAxis, vAxis, 0) * 8.0f);
    if (LeftHandTarget) {
        bool inverted = FighterServices::LeftHandInverted(weaponData);
        LeftHandTarget->transform()->setPosition(inverted ? P + Vector3(hAxis, vAxis, 0) * 2.0f
                                                          : P + Vector3(-hAxis, vAxis, 0) * 8.0f);
    }

    // With the stick at rest the solvers let go, so the arms hang loose instead of reaching for a
    // target on top of the body.
    bool centred = hAxis == 0 && vAxis == 0;
    bool handsOn = !centred && handsIKActive_;
    if (rightHandSolver) {
        rightHandSolver->force(handsOn ? handRotatonForce : 0);
        rightHandSolver->active = handsOn;
    }
    // The left arm is steered only while it holds a weapon.
    if (leftWeapon && leftHandSolver) {
        leftHandSolver->force(handsOn ? handRotatonForce : 0);
        leftHandSolver->active = handsOn;
    }

    if (anim) {
        anim->SetWalking(std::fabs(hAxis) > 0.2f);
        anim->SetWalkSpeed(std::fabs(hAxis));
    }

    if (PointsRoot) {
        // Written only when the facing turns: a write marks the points and everything below them
        // for a fresh world pose, which the hand and foot solvers would then work out again.
        engine::Transform* pr = PointsRoot->transform();
        const Vector3 s = pr->localScale();
        const float facing = hAxis >= 0 ? 1.0f : -1.0f;
        if (s.x != facing) pr->setLocalScale({facing, s.y, s.z});
    }

    if (stickBody) {
        // The upward impulse is repeated on each frame that a foot is down and the stick is up; in
        // the air it is withheld. The side force works in both cases.
        if (ragdoll_ && (ragdoll_->leftFootOnGround || ragdoll_->rightFootOnGround))
            stickBody->AddForce(upForce, engine::ForceMode2D::Impulse);
        stickBody->AddForce(sideForce);
    }
    KeepFooting();
    Stabilize();
}

// A walking leg pushes hardest as the feet change over: the stance leg straightens towards a
// target past its reach and, with nothing to hold the body down but gravity, throws the figure
// into a hop with both feet in the air. So while a foot is down and no jump was asked for
// lately, the body's rise (against gravity, whichever way it points) is damped, within a cap
// that leaves blows and explosions their effect.
void Stickman::KeepFooting() {
    constexpr float kAfterJump = 0.3f;  // seconds: a jump's take-off is left alone
    if (!stickBody || !ragdoll_ || footingDamping <= 0 || mass_ <= 0) return;
    // Update zeroes this clock while the stick is up, so the damping returns only 0.3 seconds
    // after the last request.
    if (sinceJumpAsked_ < kAfterJump) return;
    if (!ragdoll_->leftFootOnGround && !ragdoll_->rightFootOnGround) return;
    const Vector2 g = engine::Physics2D::gravity();
    const float gravity = g.magnitude();
    if (gravity <= 0) return;
    // Gravity of (0, -9.81) gives (0, 1). The zero check above keeps this division valid, and only
    // motion along this direction counts as rise.
    const Vector2 up = g * (-1.0f / gravity);
    const float rise = Vector2::Dot(stickBody->velocity(), up);
    if (rise <= 0) return;
    const float weight = mass_ * gravity;
    // Both terms are in units of the figure's weight. With a damping of 2 and a cap of 1, say, a
    // rise of 0.3 is met with 0.6 weights, while a rise of 1.5 would ask for 3 and gets 1.
    const float push = std::min(footingDamping * rise * weight, footingMaxWeights * weight);
    // Held at the hips, below the centre, the pull also rights a leaning torso instead of tipping it.
    stickBody->AddForceAtPosition(up * -push, stickBody->GetRelativePoint(hipLocal_));
}

// Turns the body towards upright with a torque proportional to its tilt. DeltaAngle takes the
// shorter way round: a rotation of 30 gives -30, and one of 350 gives +10.
void Stickman::Stabilize() {
    if (!stickBody) return;
    float d = engine::Mathf::DeltaAngle(stickBody->rotation(), 0);
    stickBody->AddTorque(d * stabilizationSpeed);
}

void Stickman::SuperJump() {
    if (superJumpsCount <= 0) return;
    PlaySound(jumpSound);
    if (jumpBar) Show(jumpBar->gameObject(), false);
    superJumpsCount -= 1;
    if (stickBody) {
        // Velocity is cleared first so that the jump is equally strong whether the body was rising
        // or falling. At full stick to the right, the impulse leans by a quarter: (0.25, 1) times
        // jumpForce * superJumpCoef.
        stickBody->setVelocity({0, 0});
        stickBody->AddForce(Vector2{hAxis * 0.25f, 1} * (jumpForce * superJumpCoef),
                            engine::ForceMode2D::Impulse);
    }
    // A Ref and not a bare this: the call runs later and has to check that the fighter still
    // exists. Heal, Stun and EnableShield do the same.
    engine::Ref<Stickman> self(this);
    engine::Tween::DelayedCall(gameObject(), superJumpReloadingTime, [self] {
        if (self) self->superJumpsCount = 1;
    });
}

void Stickman::UseSuperHit() {
    if (leftWeapon) leftWeapon->SuperHit();
    if (rightWeapon) rightWeapon->SuperHit();
}

void Stickman::Hit(float damage) {
    Hit(damage, {});
}

// A dead fighter takes no damage and raises no event. lastHitBy_ is set before the health changes,
// so a Died listener can already read it. On a killing blow Died comes before Damaged, which
// carries the scaled damage.
void Stickman::Hit(float damage, std::string_view by) {
    if (!isAlive_) return;
    lastHitBy_.assign(by);
    damage *= damageTakenScale;
    CurrentHealth(currentHealth_ - damage);
    Damaged(this, damage);
}

// Goes straight to CurrentHealth, so damageTakenScale has no say and Damaged is not raised.
void Stickman::Kill() {
    if (isAlive_) CurrentHealth(0);
}

void Stickman::Heal(int hp) {
    CurrentHealth(currentHealth_ + static_cast<float>(hp));
    Healed(this, static_cast<float>(hp));
    Show(healParticles, true);
    engine::Ref<Stickman> self(this);
    engine::Tween::DelayedCall(gameObject(), 3.0f, [self] {
        if (self) Show(self->healParticles, false);
    });
}

// Clearing Active sends Update down its idle path, where the stick is ignored; the delayed call
// sets it again.
void Stickman::Stun(float duration) {
    Active = false;
    Show(StunParticles, true);
    engine::Ref<Stickman> self(this);
    engine::Tween::DelayedCall(gameObject(), duration, [self] {
        if (!self) return;
        Show(self->StunParticles, false);
        self->Active = true;
    });
}

// Only shows and hides the Shield object; Hit does not consult it.
void Stickman::EnableShield(float duration) {
    Show(Shield, true);
    engine::Ref<Stickman> self(this);
    engine::Tween::DelayedCall(gameObject(), duration, [self] {
        if (self) Show(self->Shield, false);
    });
}

void Stickman::CurrentHealth(float value) {
    currentHealth_ = value;
    if (healthBar) {
        Show(healthBar->gameObject(), true);
        healthBar->CurrentValue(MaxHealth > 0 ? currentHealth_ / MaxHealth : 0);
        // Each change restarts the three seconds. Without the cancel, the hide call of an earlier
        // hit would take the bar away too soon after this one.
        if (hideHealthBarTweenID > 0) engine::Tween::Cancel(hideHealthBarTweenID);
        ProgressBarRef bar = healthBar;
        hideHealthBarTweenID = engine::Tween::DelayedCall(gameObject(), 3.0f, [bar] {
            if (bar) Show(bar->gameObject(), false);
        });
    }
    if (currentHealth_ <= 0) {
        // Stored as exactly 0 before the death steps: 10 health less 25 damage reads 0 to a Died
        // listener, not -15.
        currentHealth_ = 0;
        IsAlive(false);
    }
}

void Stickman::IsAlive(bool value) {
    if (value) {
        isAlive_ = true;
        return;
    }
    // Death is terminal and happens once: a later write (say a heal of 0 on a dead fighter,
    // which stores health 0 again) must not explode the ragdoll or raise Died a second time.
    if (!isAlive_) return;
    // Cleared before the steps below, so a health write that comes back in during them stops at
    // the check above.
    isAlive_ = false;
    if (healthBar) Show(healthBar->gameObject(), false);
    if (ragdoll_) ragdoll_->ExplodeRagdoll();
    PlaySound(deathSound);
    Active = false;
    if (anim) anim->setEnabled(false);
    if (rightWeapon) rightWeapon->gameObject()->SetActive(false);
    if (leftWeapon) leftWeapon->gameObject()->SetActive(false);
    // Update stops writing the hand solvers once the fighter is dead, so they would keep their
    // last state if not switched off here.
    for (Hinge2DIkSolver* s : {leftFootSolver, rightFootSolver, leftHandSolver, rightHandSolver})
        if (s) s->active = false;
    // Raised last, when the parts are thrown and the weapons hidden, so listeners meet a finished
    // death.
    Died(this);
}

// Stays silent when there is no source, clip name or audio system, when sound is off, or when the
// clip is not found.
void Stickman::PlaySound(const std::string& clip) {
    if (!audioSource || clip.empty() || !FighterServices::SoundOn()) return;
    auto* audio = engine::AudioSystem::Current();
    if (!audio) return;
    if (auto c = audio->FindClip(clip)) audioSource->PlayOneShot(c);
}

void Stickman::OnDestroy() {
    // Pending delayed calls (bar hide, reload, stun, heal, shield) are owned by this object.
    engine::Tween::Cancel(gameObject());
}

// Health, the jump charge and the limb references are left out: Start, Update and FindParts set
// them at run time.
void Stickman::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, jumpBar);
    SR_FIELD(v, MaxHealth);
    SR_FIELD(v, healthBar);
    SR_FIELD(v, Center);
    SR_FIELD(v, RightHandTarget);
    SR_FIELD(v, LeftHandTarget);
    SR_FIELD(v, PointsRoot);
    SR_FIELD(v, StunParticles);
    SR_FIELD(v, Shield);
    SR_FIELD(v, healParticles);
    SR_FIELD(v, jumpSound);
    SR_FIELD(v, deathSound);
    SR_FIELD(v, jumpForce);
    SR_FIELD(v, moveForce);
    SR_FIELD(v, stabilizationSpeed);
    SR_FIELD(v, footingDamping);
    SR_FIELD(v, footingMaxWeights);
    SR_FIELD(v, handRotatonForce);
    SR_FIELD(v, RandomWeapon);
    SR_FIELD(v, Unarmed);
    SR_FIELD(v, weaponIndex);
    SR_FIELD(v, maxSuperJumps);
    SR_FIELD(v, superJumpReloadingTime);
    SR_FIELD(v, Active);
    SR_FIELD(v, SecondPlayer);
    SR_FIELD(v, TimeToSuperJump);
}

}  // namespace MyGame
