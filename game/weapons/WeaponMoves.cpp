/*
 * Steps that a super hit strings together around a weapon's flight. The caller takes PoseInHand
 * before LeaveHand and keeps the result itself, as nothing is stored here, then gives it to
 * ReturnToHand.
 */
#include "game/weapons/WeaponMoves.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/Stickman.h"
#include "game/weapons/Weapon.h"

namespace MyGame::WeaponMoves {

engine::Vector2 HolderAxes(const Weapon& w) {
    return w.stickman ? engine::Vector2{w.stickman->hAxis, w.stickman->vAxis} : engine::Vector2{0, 0};
}

void Spin(Weapon& w, float torqueCoef) {
    // Force 100, mass 0.5 and torqueCoef 15 give 750 degrees a second. During a super hit Force is
    // already raised, so the spin is faster.
    if (w.rbody) w.rbody->setAngularVelocity(w.Force * w.rbody->mass() * torqueCoef);
}

HandPose PoseInHand(const Weapon& w) {
    const engine::Transform* t = w.transform();
    return {t->localPosition(), t->localRotation()};
}

void LeaveHand(Weapon& w) {
    if (w.joint) w.joint->setEnabled(false);
    w.useRecoil = false;
}

void ReturnToHand(Weapon& w, const HandPose& pose) {
    engine::Transform* t = w.transform();
    // The pose is local, so the weapon must still have the hand as its parent.
    t->setLocalPosition(pose.localPosition);
    t->setLocalRotation(pose.localRotation);
    if (w.rbody) {
        // The body follows the transform now, so the joint below is made in the hand pose.
        w.rbody->setPosition(t->position());
        w.rbody->setRotation(t->rotation());
        w.rbody->setVelocity({0, 0});
        w.rbody->setAngularVelocity(0);
        w.rbody->setGravityScale(1);
    }
    w.useRecoil = true;
    if (w.joint) w.joint->setEnabled(true);
}

void RebuildCollider(engine::Collider2D* c) {
    // A collider that is off stays off; toggling it would switch it on.
    if (!c || !c->enabled()) return;
    c->setEnabled(false);
    c->setEnabled(true);
}

void RebuildColliders(Weapon& w) {
    for (engine::Collider2D* c : w.gameObject()->GetComponentsInChildren<engine::Collider2D>())
        RebuildCollider(c);
}

}  // namespace MyGame::WeaponMoves
