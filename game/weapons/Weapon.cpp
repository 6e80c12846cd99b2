/*
 * Runs a held weapon from set-up through contacts to its super hit. Awake gathers the components,
 * trails and clips that the other methods use, and Update advances the two timers that gate hits
 * and super hits. A contact enters through OnCollisionEnter2D and goes on to Clash or StrikeBody,
 * which read Damage, Force and HitParticles as they stand at that moment. StartSuperHit changes
 * those same fields and a delayed EndSuperHit changes them back, so contacts need no special case
 * for a super hit.
 */
#include "game/weapons/Weapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "game/fighter/Body.h"
#include "game/fighter/Hinge2DIkSolver.h"
#include "game/fighter/Stickman.h"
#include "game/localisation_audio/GameClips.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Utils.h"
#include "game/weapons/WeaponSound.h"

SR_REGISTER_COMPONENT(MyGame::Weapon);

namespace MyGame {

using engine::Vector2;
using Utilities::Utils;

namespace {
// The body on the fighter's own object, as distinct from those of its limbs. Null is a valid
// result, since AddExplosionForce ignores it.
engine::Rigidbody2D* MainBodyOf(const Stickman* fighter) {
    return fighter ? fighter->GetComponent<engine::Rigidbody2D>() : nullptr;
}
}  // namespace

void Weapon::Start() {
    // Sparks for the hits of the fight, copied before it rather than during it.
    const int weapons = static_cast<int>(engine::FindObjectsOfType<Weapon>().size());
    // The amount is the total for every weapon found, not this one's share: two weapons give 12
    // sparks here and 6 super sparks below.
    engine::ObjectPool::Prewarm(HitParticles.get(), kSparksPerWeapon * weapons);
    engine::ObjectPool::Prewarm(SuperHitParticles.get(), kSuperSparksPerWeapon * weapons);
}

void Weapon::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    rbody = GetComponentInParent<engine::Rigidbody2D>();
    joint = GetComponent<engine::FixedJoint2D>();
    w_coll = GetComponent<engine::Collider2D>();
    // The collider may sit on a child when the weapon's own object has none.
    if (!w_coll) w_coll = GetComponentInChildren<engine::Collider2D>(true);
    stickman = GetComponentInParent<Stickman>();
    handTransform = transform()->parent();

    trails.clear();
    for (engine::TrailRenderer* t : gameObject()->GetComponentsInChildren<engine::TrailRenderer>(true))
        trails.emplace_back(t);
    particles = GetComponentInChildren<engine::ParticleSystem>(true);

    if (!trailAlwaysEnabled)
        for (auto& t : trails) t->emitting = false;
    if (particles && particlesAlwaysEnabled) particles->Play();
    hitTimer = TimeBetweenHits;  // the first contact counts

    const char* owner = TypeName();
    bodyClip_ = GameClips::Find(hitWithBodySound, owner, "hitWithBodySound");
    weaponClip_ = GameClips::Find(hitWithWeaponSound, owner, "hitWithWeaponSound");
    superHitClip_ = GameClips::Find(superHitSound, owner, "superHitSound");
}

void Weapon::Update() {
    const float dt = engine::Time::deltaTime();
    hitTimer += dt;
    // Unlike hitTimer, this one starts at 0, so a new weapon must wait the full
    // superHitReloadingTime before its first super hit.
    superHitTimer += dt;
}

void Weapon::OnDestroy() {
    // The delayed calls made in this class are not tied to the object; they check their own Ref
    // instead.
    engine::Tween::Cancel(gameObject());
}

void Weapon::SuperHit() {
    StartSuperHit();
}

void Weapon::Active(bool value) {
    active = value;
    if (auto* gun = GetComponent<Gun>()) gun->SetActive(value);
}

// With the defaults, Damage goes from 5 to 10 and Force from 100 to 150. superHitDurationTime must
// stay shorter than superHitReloadingTime: a second start before the end would multiply twice and
// save the super effect as the default one.
bool Weapon::StartSuperHit() {
    if (!Reloaded() || !active) return false;
    superHitTimer = 0;
    superHitActive_ = true;
    PlaySound(superHitClip_);
    Damage *= superHitDamageCoef;
    Force *= superHitForceCoef;
    // Saved before the next line overwrites it, for EndSuperHit to restore.
    defaultHitParticles = HitParticles;
    HitParticles = SuperHitParticles;
    for (auto& t : trails) {
        if (!t) continue;
        // Old points are dropped first, so the new trail does not join up with where the last one
        // stopped.
        t->Clear();
        t->emitting = true;
    }
    if (particles) particles->Play();

    // Free-standing, as the end must come even while the weapon is switched off; it only
    // touches the weapon if the weapon still exists.
    engine::Ref<Weapon> self(this);
    engine::Tween::DelayedCall(superHitDurationTime, [self] {
        if (self) self->EndSuperHit();
    });
    return true;
}

// Undoes StartSuperHit by dividing, so a change made to Damage or Force meanwhile is kept in
// proportion. The two coefficients must be non-zero and unchanged since the start.
void Weapon::EndSuperHit() {
    HitParticles = defaultHitParticles;
    Damage /= superHitDamageCoef;
    Force /= superHitForceCoef;
    if (!trailAlwaysEnabled)
        for (auto& t : trails)
            if (t) t->emitting = false;
    if (particles && !particlesAlwaysEnabled) particles->Stop();
    superHitActive_ = false;
}

void Weapon::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!enableHitOnCollision || !active || !collision.gameObject) return;
    const Vector2 hitPoint =
        collision.contactCount() > 0 ? collision.GetContact(0).point : Vector2(transform()->position());
    // Set anew for each accepted contact, and null when the object struck is no body part.
    bodyPart = collision.gameObject->GetComponent<Body>();
    // Weapons are tested first, so an object that is both a weapon and a body part clashes and
    // takes no damage.
    if (Weapon* other = collision.gameObject->GetComponent<Weapon>()) {
        Clash(*other, hitPoint);
    } else if (bodyPart) {
        StrikeBody(collision, hitPoint);
    }
}

// Deals no damage and leaves hitTimer alone, so a clash does not delay the next counted body hit.
void Weapon::Clash(Weapon& other, Vector2 hitPoint) {
    PlaySound(weaponClip_);
    // The limb that holds the opposing weapon: weapon -> fist -> forearm -> upper arm.
    engine::Transform* limb = other.transform();
    // Stops early at the top of a shorter hierarchy; limb is then null and only the holder is
    // pushed.
    for (int i = 0; i < 3 && limb; ++i) limb = limb->parent();
    coll_rbody = limb ? limb->gameObject()->GetComponent<engine::Rigidbody2D>() : nullptr;
    PauseHandIK();
    if (other.useRecoil && coll_rbody) Utils::AddExplosionForce(coll_rbody, Force, hitPoint, 0);
    Utils::AddExplosionForce(MainBodyOf(stickman), Force, hitPoint, 0);
    SpawnHitEffect(hitPoint);
}

// Needs bodyPart to be set, as OnCollisionEnter2D ensures. Sound, recoil, hand pause and the push
// on the struck fighter's main body do not depend on hitTimer; the push on the limb, the damage
// and the effect do.
void Weapon::StrikeBody(const engine::Collision2D& collision, Vector2 hitPoint) {
    PlaySound(bodyClip_);
    if (useRecoil && handTransform && handTransform->gameObject()->GetComponent<Hinge2DIkSolver>())
        Utils::AddExplosionForce(rbody, 2.5f * Force, hitPoint, 0);
    PauseHandIK();

    coll_rbody = collision.gameObject->GetComponent<engine::Rigidbody2D>();
    if (!coll_rbody) return;
    if (auto* struck = coll_rbody->GetComponentInParent<Stickman>())
        Utils::AddExplosionForce(MainBodyOf(struck), Force, hitPoint, 0);

    if (hitTimer >= TimeBetweenHits) {
        Utils::AddExplosionForce(coll_rbody, Force, hitPoint, 0);
        Stickman* fighter = bodyPart->Stickman();
        if (!fighter) return;
        fighter->Hit(Damage, gameObject()->name());
        SpawnHitEffect(hitPoint);
    }
    // Uncounted contacts restart the wait too. With TimeBetweenHits 0.4, contacts at 0, 0.3 and
    // 0.6 seconds count only once; the next one counts from 1.0 on.
    hitTimer = 0;
}

void Weapon::PauseHandIK() {
    if (!disableHandIK || !stickman) return;
    stickman->HandsIKActive(false);
    engine::Ref<Stickman> holder(stickman);
    // With the default 0.4 the hands get their IK back after 0.6 seconds. The Ref covers a fighter
    // destroyed in the meantime.
    engine::Tween::DelayedCall(1.5f * TimeBetweenHits, [holder] {
        if (holder) holder->HandsIKActive(true);
    });
}

void Weapon::ClearTrails() {
    for (auto& t : trails)
        if (t) t->Clear();
}

void Weapon::SpawnHitEffect(Vector2 at) const {
    if (!HitParticles) return;
    const engine::GameObject* fx = HitParticles.get();
    // Depth and rotation come from the template, which keeps the effect at the layer depth it was
    // built with.
    engine::ObjectPool::Spawn(fx, {at.x, at.y, fx->transform()->localPosition().z},
                              fx->transform()->localRotation());
}

void Weapon::PlaySound(const engine::AudioClipPtr& clip) const {
    WeaponSound::PlayOnce(audioSource, clip);
}

// Lists the settings only; run-time state such as the timers, the trails and defaultHitParticles
// stays out.
void Weapon::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, HitParticles);
    SR_FIELD(v, SuperHitParticles);
    SR_FIELD(v, hitWithBodySound);
    SR_FIELD(v, hitWithWeaponSound);
    SR_FIELD(v, superHitSound);
    SR_FIELD(v, Damage);
    SR_FIELD(v, Force);
    SR_FIELD(v, TimeBetweenHits);
    SR_FIELD(v, superHitReloadingTime);
    SR_FIELD(v, superHitDurationTime);
    SR_FIELD(v, superHitDamageCoef);
    SR_FIELD(v, superHitForceCoef);
    SR_FIELD(v, trailAlwaysEnabled);
    SR_FIELD(v, particlesAlwaysEnabled);
    SR_FIELD(v, useRecoil);
    SR_FIELD(v, disableHandIK);
    SR_FIELD(v, enableHitOnCollision);
}

}  // namespace MyGame
