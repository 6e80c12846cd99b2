/*
 * Throws the grenade out of the hand and resets it after the blast. SuperHit frees the joint,
 * changes the layer, pushes the body and arms the Explosive; a touch or the timer then calls
 * Explode. The Exploded event leads back to onExploded, which undoes these changes, so both
 * endings share one reset.
 */
#include "game/weapons/Grenade.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "game/fighter/Stickman.h"

SR_REGISTER_COMPONENT(MyGame::Grenade);

namespace MyGame {

void Grenade::Awake() {
    Weapon::Awake();
    // The pose in the hand is taken before any throw, as onExploded returns the grenade to it.
    startPosition = transform()->localPosition();
    startRotation = transform()->localRotation();
    explosive = GetComponent<Explosive>();
    if (explosive) explodedId_ = explosive->Exploded.Subscribe([this] { onExploded(); });
}

void Grenade::Start() {
    Weapon::Start();
    if (!explosive) return;
    // The holder has put the grenade on its side's weapon layer by now.
    const int layer = gameObject()->layer();
    // The opposing side's layer is added to the blast's list, which is empty unless the template
    // fills it; without it the blast would pass over opponents.
    if (layer == engine::LayerMask::NameToLayer("PlayerWeapon"))
        explosive->LayersToInteract.push_back(engine::LayerMask::NameToLayer("Enemy"));
    else if (layer == engine::LayerMask::NameToLayer("EnemyWeapon"))
        explosive->LayersToInteract.push_back(engine::LayerMask::NameToLayer("Player"));
    explosive->ExplodeOnCollision = false;
}

void Grenade::SuperHit() {
    if (!Reloaded()) return;
    if (!StartSuperHit()) return;

    // The stick is read once, at the throw. Centred, it gives a zero direction and so no impulse:
    // the grenade is just let go.
    dir = stickman ? engine::Vector2(stickman->hAxis, stickman->vAxis) : engine::Vector2();
    defaultLayer = gameObject()->layer();
    // The joint must let go before the impulse, or the grenade would still be tied to the hand.
    if (joint) joint->setEnabled(false);
    const int layer = gameObject()->layer();
    if (layer == engine::LayerMask::NameToLayer("PlayerWeapon"))
        gameObject()->setLayer(engine::LayerMask::NameToLayer("PlayerGrenade"));
    else if (layer == engine::LayerMask::NameToLayer("EnemyWeapon"))
        gameObject()->setLayer(engine::LayerMask::NameToLayer("EnemyGrenade"));
    useRecoil = false;
    enableHitOnCollision = false;
    superHitActive_ = true;
    // With the stick at (1, 0), a Force of 100 and shotCoef 3, the impulse is 300 along x.
    if (rbody) rbody->AddForce(dir * (Force * shotCoef), engine::ForceMode2D::Impulse);
    if (explosive) explosive->ExplodeOnCollision = true;
    thrown = true;

    engine::Ref<Grenade> self(this);
    // The reference guards against a grenade destroyed before the delay ends, and thrown is
    // cleared by a touch explosion, so the timer does not then set off a second blast in the hand.
    engine::Tween::DelayedCall(superHitDurationTime, [self] {
        if (self && self->thrown && self->explosive) self->explosive->Explode();
    });
}

void Grenade::onExploded() {
    gameObject()->setLayer(defaultLayer);
    transform()->setLocalPosition(startPosition);
    transform()->setLocalRotation(startRotation);
    if (rbody) {
        // Put the body itself back too: the fixed joint holds the pose it finds when enabled.
        rbody->setPosition(transform()->position());
        rbody->setRotation(transform()->rotation());
        // The speed of the flight is dropped, or it would pull at the hand once the joint holds
        // again.
        rbody->setVelocity({0, 0});
        rbody->setAngularVelocity(0);
        rbody->setGravityScale(1);
    }
    ClearTrails();
    useRecoil = true;
    // Enabled after the pose and speeds are restored; any earlier, it would fix the grenade at the
    // place of the blast.
    if (joint) joint->setEnabled(true);
    enableHitOnCollision = true;
    if (explosive) explosive->ExplodeOnCollision = false;
    thrown = false;
}

void Grenade::OnDestroy() {
    Weapon::OnDestroy();
    // The subscription captured a bare this, so it has to go before the grenade does, in case the
    // Explosive raises its event later.
    if (explosive) explosive->Exploded.Unsubscribe(explodedId_);
}

void Grenade::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, shotCoef);
}

}  // namespace MyGame
