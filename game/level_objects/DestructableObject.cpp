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

void DestructableObject::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (broken_ || !collision.gameObject) return;
    const bool weapon = breakOnWeaponHit && collision.gameObject->CompareTag("Weapon");
    // The impulse, not the speed: contacts are reported after the step, when the bodies
    // already move together.
    float impulse = 0;
    for (int i = 0; i < collision.contactCount; ++i) impulse += collision.GetContact(i).normalImpulse;
    const bool hard = breakImpulse > 0 && impulse >= breakImpulse;
    if (weapon || hard) DestroyObject();
}

void DestructableObject::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, particlesPrefab);
    SR_FIELD(v, particles);
    SR_FIELD(v, breakOnWeaponHit);
    SR_FIELD(v, breakImpulse);
}

}  // namespace MyGame::Objects
