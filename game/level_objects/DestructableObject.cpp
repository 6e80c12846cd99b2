/*
 * Breaks the object on a weapon's touch or on a sudden change of speed. FixedUpdate records the
 * velocity before the physics step, and the contact callbacks compare it with the velocity the
 * step left behind. Both paths end in DestroyObject, which takes effect once.
 */
#include "game/level_objects/DestructableObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "game/localisation_audio/SoundManager.h"

SR_REGISTER_COMPONENT(MyGame::Objects::DestructableObject);

namespace MyGame::Objects {

void DestructableObject::DestroyObject() {
    if (broken_) return;
    broken_ = true;
    if (const engine::GameObject* tpl = particlesPrefab.get())
        particles = engine::Instantiate(tpl, transform()->position(), tpl->transform()->localRotation());
    SoundManager::Instance()->PlayCrateDestroy();
    engine::Destroy(gameObject());
}

void DestructableObject::Start() {
    body_ = GetComponent<engine::Rigidbody2D>();
}

void DestructableObject::FixedUpdate() {
    if (body_) stepStartVelocity_ = body_->velocity();
}

void DestructableObject::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (broken_ || !collision.gameObject) return;
    // With breakOnWeaponHit off, a weapon is judged by its impact like any other body.
    if (breakOnWeaponHit && collision.gameObject->CompareTag("Weapon")) {
        DestroyObject();
        return;
    }
    Impact(collision);
}

void DestructableObject::OnCollisionStay2D(const engine::Collision2D& collision) {
    // A fast body may touch one step before it strikes (the solver's look-ahead).
    if (!broken_) Impact(collision);
}

void DestructableObject::Impact(const engine::Collision2D&) {
    if (breakSpeed <= 0 || !body_) return;
    // The length of the vector difference, so a bounce counts in full: from 3 to -3 along one axis
    // is a change of 6.
    if ((body_->velocity() - stepStartVelocity_).magnitude() >= breakSpeed) DestroyObject();
}

void DestructableObject::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, particlesPrefab);
    SR_FIELD(v, particles);
    SR_FIELD(v, breakOnWeaponHit);
    SR_FIELD(v, breakSpeed);
}

}  // namespace MyGame::Objects
