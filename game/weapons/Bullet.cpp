/*
 * Stops a bullet where it hits: the body is frozen, the shapes are hidden, the trails stop
 * emitting and a pooled effect appears at the contact. The shapes and trails are collected in
 * Awake, so parts added to the tree later are not affected.
 */
#include "game/weapons/Bullet.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/PooledEffect.h"
#include "game/fighter/Body.h"
#include "game/localisation_audio/GameClips.h"
#include "game/weapons/WeaponSound.h"

SR_REGISTER_COMPONENT(MyGame::Objects::Bullet);

namespace MyGame::Objects {

void Bullet::Awake() {
    body = GetComponent<engine::Rigidbody2D>();
    sprite = GetComponentInChildren<engine::ShapeRenderer>();
    ricochet_ = GameClips::Find(ricochetSound, TypeName(), "ricochetSound");
    gameObject()->GetComponentsInChildren(shapes_, true);
    gameObject()->GetComponentsInChildren(trails_, true);
}

void Bullet::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (body) {
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
        // Clearing the velocities stops the motion it had; going kinematic also keeps gravity and
        // later pushes from moving it again.
        body->setBodyType(engine::RigidbodyType2D::Kinematic);
    }
    if (sprite)
        for (auto* shape : shapes_) shape->setEnabled(false);
    // The light trail stops where the bullet did.
    for (auto* t : trails_) t->emitting = false;
    // The first contact point places the effect on the struck surface; a collision that reports no
    // contacts falls back to the bullet's own position.
    const engine::Vector2 at = collision.contactCount() > 0 ? collision.GetContact(0).point
                                                            : engine::Vector2(transform()->position());
    // From the pool: an effect that does not go back by itself after its lifetime is sent back.
    const engine::GameObject* fx = hitPrefab.get();
    if (!fx) return;
    engine::GameObject* made = engine::ObjectPool::Spawn(fx, {at.x, at.y, fx->transform()->localPosition().z},
                                                         fx->transform()->localRotation());
    // An effect with a PooledEffect sees to its own return, so a timed release is asked for only
    // when it has none.
    if (made && !made->GetComponent<PooledEffect>()) engine::ObjectPool::Release(made, 1.0f);
}

void Bullet::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, hitPrefab);
    SR_FIELD(v, ricochetSound);
}

}  // namespace MyGame::Objects
