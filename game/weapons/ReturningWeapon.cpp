/*
 * Runs a throw in two halves: the impulse carries the weapon out, then CallBack sets returning and
 * Update steers it to the hand until Catch ends the move. Fighters are struck through the trigger
 * on both legs. Catch is the one way back, whether the weapon arrives or time runs out.
 */
#include "game/weapons/ReturningWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/Body.h"
#include "game/fighter/Stickman.h"
#include "game/weapons/Utils.h"

namespace MyGame {

void ReturningWeapon::SuperHit() {
    if (!Reloaded() || !StartSuperHit()) return;
    const WeaponMoves::HandPose pose = WeaponMoves::PoseInHand(*this);
    startLocalPosition = pose.localPosition;
    startLocalRotation = pose.localRotation;
    // As a trigger the weapon passes through bodies and still reports touches; Catch makes it
    // solid again.
    if (w_coll) w_coll->setIsTrigger(true);
    returning = false;
    Throw(0);
    WeaponMoves::After(this, superHitDurationTime * 0.5f, &ReturningWeapon::CallBack);
}

void ReturningWeapon::Update() {
    ThrownWeapon::Update();
    if (!returning) return;
    // This test comes before the steering because the steering reads both the hand and the body.
    if (!superHitActive() || !handTransform || !rbody) {
        // The move is over before it came home: it does not stay behind.
        Catch();
        return;
    }
    const engine::Vector2 to = engine::Vector2(handTransform->position()) - rbody->position();
    distance = to.magnitude();
    if (distance > kCatchDistance) {
        // The velocity is set afresh each frame, so the weapon follows a moving hand. With the
        // hand (3, 4) away, distance is 5, dir is (0.6, 0.8) and the velocity (18, 24).
        dir = to / distance;
        rbody->setVelocity(dir * kReturnSpeed);
    } else {
        Catch();
    }
}

void ReturningWeapon::Catch() {
    ClearTrails();
    WeaponMoves::ReturnToHand(*this, {startLocalPosition, startLocalRotation});
    returning = false;
    superHitActive_ = false;
    if (w_coll) w_coll->setIsTrigger(false);
}

void ReturningWeapon::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!active || !other || !other->gameObject()) return;
    const engine::Vector2 hitPoint = other->ClosestPoint(engine::Vector2(transform()->position()));
    bodyPart = other->gameObject()->GetComponent<Body>();
    // Touches that come too soon are dropped; the timer restarts only when a fighter is really
    // struck.
    if (!bodyPart || hitTimer < TimeBetweenHits) return;
    Stickman* fighter = bodyPart->Stickman();
    if (!fighter) return;
    hitTimer = 0;
    fighter->Hit(Damage, gameObject()->name());
    coll_rbody = other->gameObject()->GetComponent<engine::Rigidbody2D>();
    Utilities::Utils::AddExplosionForce(PushedBody(*bodyPart), Force, hitPoint, 0);
    SpawnHitEffect(hitPoint);
}

}  // namespace MyGame
