#include "game/weapons/Gun.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextMesh.h"
#include "game/localisation_audio/GameClips.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/DamageDealer.h"
#include "game/weapons/PooledShot.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponSound.h"

SR_REGISTER_COMPONENT(MyGame::Gun);

namespace MyGame {

namespace {
// Muzzle flashes last 0.3 s and impacts 1 s: enough copies for a fast gun's burst.
constexpr int kFlashesPerGun = 4;
constexpr int kImpactsPerGun = 12;
constexpr int kShotsPerGun = 12;  // a shot lives up to 4 s; the pool grows if a gun fires faster
}  // namespace

void Gun::Awake() {
    audioComponent = GetComponent<engine::AudioSource>();
    weapon = GetComponent<Weapon>();
    shotClip_ = GameClips::Find(shotSound, TypeName(), "shotSound");
    noAmmoClip_ = GameClips::Find(noAmmoSound, TypeName(), "noAmmoSound");
    ShowCounter();
}

void Gun::Start() {
    // The flashes, shots and impacts of a burst, copied before the fight rather than during it.
    // Guns firing the same shot share its copies, so each of them adds its own share.
    const engine::GameObject* p = projectilePrefab.get();
    int guns = 0;
    for (const Gun* g : engine::FindObjectsOfType<Gun>())
        if (g->projectilePrefab.get() == p) ++guns;
    guns = std::max(guns, 1);
    engine::ObjectPool::Prewarm(shotEffectPrefab.get(), kFlashesPerGun * guns);
    if (!p) return;
    if (p->GetComponent<PooledShot>()) engine::ObjectPool::Prewarm(p, kShotsPerGun * guns);
    if (const auto* bullet = p->GetComponent<Objects::Bullet>())
        engine::ObjectPool::Prewarm(bullet->hitPrefab.get(), kImpactsPerGun * guns);
    if (const auto* dealer = p->GetComponent<DamageDealer>())
        engine::ObjectPool::Prewarm(dealer->HitParticles.get(), kImpactsPerGun * guns);
}

void Gun::Update() {
    if (shotsNumber == 0 || !Active) return;
    lastShotTime += engine::Time::deltaTime();
    // Strictly more than the wait: at 60 a minute a shot comes a frame after each second.
    if (speed <= 0 || lastShotTime <= 60 / speed) return;
    lastShotTime = 0;
    if (shotsNumber > 0) --shotsNumber;
    ShowCounter();
    Fire();
    if (shotsNumber == 0) WeaponSound::PlayOnce(audioComponent, noAmmoClip_);
}

void Gun::ShowCounter() {
    if (!counterText) return;
    if (counterShown_ && shownShots_ == shotsNumber) return;
    const bool endless = shotsNumber < 0;
    if (counterShown_ && endless && shownShots_ < 0) return;
    counterShown_ = true;
    shownShots_ = shotsNumber;
    counterText->text = endless ? "\u221e" : std::to_string(shotsNumber);
}

void Gun::Fire() {
    shotPower = randomizePower ? engine::Random::Range(0.75f * power, 1.25f * power) : power;
    const engine::Transform* from = spawnPoint ? spawnPoint.get() : transform();
    const engine::Vector3 at = from->position();
    const float rotation = from->rotation();
    if (shotEffectPrefab) shotEffect_ = engine::ObjectPool::Spawn(shotEffectPrefab.get(), at, rotation);
    if (!projectilePrefab) return;
    const engine::GameObject* tpl = projectilePrefab.get();
    // Plain shots come from the pool (each one puts itself back when its life ends).
    const engine::Vector3 place{at.x, at.y, tpl->transform()->localPosition().z};
    engine::GameObject* shot = PooledShot::Make(tpl, place, rotation);
    obj_ = shot;
    if (!shot) return;
    if (setObjectLayer) {
        // The whole projectile: a child collider on another layer would meet its own side.
        struct Walk {
            static void Apply(engine::Transform* t, int layer) {
                t->gameObject()->setLayer(layer);
                for (engine::Transform* c : t->children()) Apply(c, layer);
            }
        };
        Walk::Apply(shot->transform(), gameObject()->layer());
    }
    if (weapon)
        if (auto* dealer = shot->GetComponent<DamageDealer>()) dealer->Damage = weapon->Damage;
    if (power > 0) WeaponSound::PlayOnce(audioComponent, shotClip_);
    if (auto* body = shot->GetComponent<engine::Rigidbody2D>()) {
        body->setBodyType(engine::RigidbodyType2D::Dynamic);
        // A force over one step, made as strong in slow motion as at full speed.
        const float scale = engine::Time::timeScale() > 0 ? engine::Time::timeScale() : 1.0f;
        body->AddForce(shot->transform()->up() * (shotPower / scale));
    }
}

void Gun::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, shotEffectPrefab);
    SR_FIELD(v, projectilePrefab);
    SR_FIELD(v, setObjectLayer);
    SR_FIELD(v, shotSound);
    SR_FIELD(v, noAmmoSound);
    SR_FIELD(v, spawnPoint);
    SR_FIELD(v, power);
    SR_FIELD(v, speed);
    SR_FIELD(v, shotsNumber);
    SR_FIELD(v, randomizePower);
    SR_FIELD(v, counterText);
    SR_FIELD(v, Active);
}

}  // namespace MyGame
