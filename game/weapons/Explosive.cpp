/*
 * Turns a touch or a direct Explode call into one blast. Both routes end in Explode, which handles
 * sound, camera shake and effect first, then goes through the physics bodies to push and hurt
 * those in reach. One layer list decides both what sets the blast off and what it affects.
 * Exploded is raised last, so a subscriber such as the grenade can put the object back without
 * disturbing the blast.
 */
#include "game/weapons/Explosive.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraShake.h"
#include "game/fighter/Body.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/Stickman.h"
#include "game/localisation_audio/GameClips.h"
#include "game/weapons/Utils.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponSound.h"

SR_REGISTER_COMPONENT(MyGame::Explosive);

namespace MyGame {

using engine::Vector2;
using engine::Vector3;

bool Explosive::Interacts(int layer) const {
    return std::find(LayersToInteract.begin(), LayersToInteract.end(), layer) != LayersToInteract.end();
}

void Explosive::Awake() {
    rbody = GetComponent<engine::Rigidbody2D>();
    weapon = GetComponent<Weapon>();
    explosionClip_ = GameClips::Find(explosionSound, "Explosive", "explosionSound");
}

// The physics body's position is preferred to the transform's, since the distances are measured
// between body positions.
Vector2 Explosive::Centre() const {
    if (rbody) return rbody->position();
    return transform()->position();
}

void Explosive::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!ExplodeOnCollision || !collision.gameObject || !Interacts(collision.gameObject->layer())) return;
    // A body held by constraints is released before the blast, so that the push can move it if its
    // own layer is listed.
    if (rbody) rbody->setConstraints(engine::ConstraintsNone);
    Explode();
}

void Explosive::Explode() {
    const Vector3 position = transform()->position();
    const Vector2 centre = Centre();
    engine::Camera* camera = engine::Camera::main();

    // The sound keeps the blast's x and y but takes its depth from the camera, so zoom or depth
    // does not change its distance: a camera at z -10 puts it at z -9.
    const float listenerZ = camera ? camera->transform()->position().z + 1 : position.z;
    WeaponSound::PlayAt(explosionClip_, {position.x, position.y, listenerZ});

    if (camera && Utilities::Utils::IsVisibleToCamera(gameObject(), camera))
        if (auto* shake = camera->GetComponent<Utilities::CameraShake>()) shake->Shake();

    if (explosionPrefab) {
        const engine::GameObject* fx = explosionPrefab.get();
        engine::ObjectPool::Spawn(fx, position + Vector3(0, 0, -0.5f), fx->transform()->localRotation());
    }

    engine::Physics2D::GetRigidbodies(all_rigidbodies);
    for (engine::Rigidbody2D* body : all_rigidbodies) {
        // A fighter killed earlier in this loop has put its parts on the dead layer (or
        // deactivated them), so they drop out here.
        if (!body->isActiveAndEnabled() || !Interacts(body->gameObject()->layer())) continue;
        // Reach is measured to the body's position, not to the edge of its collider, so a large
        // body can overlap the circle and still be passed over.
        if (Vector2::Distance(body->position(), centre) > explosionRadius) continue;
        // Forces do not move a kinematic body, so it is made dynamic before the push, and it stays
        // dynamic afterwards.
        body->setIsKinematic(false);
        Utilities::Utils::AddExplosionForce(body, explosionPower, centre, explosionRadius);
        if (auto* part = body->GetComponent<Body>()) {
            if (Ragdoll* ragdoll = part->RagDoll(); ragdoll && ragdoll->_blood)
                part->ParticleEffect(ragdoll->_blood.get(), body->transform()->position(),
                                     body->transform()->rotation());
            // Damage is dealt per part: with a Damage of 5, three parts in reach cost the fighter
            // three separate hits of 5.
            if (weapon)
                if (MyGame::Stickman* fighter = part->Stickman())
                    fighter->Hit(weapon->Damage, weapon->gameObject()->name());
        }
    }
    Exploded();
}

void Explosive::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, LayersToInteract);
    SR_FIELD(v, explosionPower);
    SR_FIELD(v, explosionRadius);
    SR_FIELD(v, explosionPrefab);
    SR_FIELD(v, ExplodeOnCollision);
    SR_FIELD(v, explosionSound);
}

}  // namespace MyGame
