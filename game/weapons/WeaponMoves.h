#pragma once
// Small pieces that several super hits share: the holder's stick as a throw direction, the spin
// of a weapon while its move lasts, the weapon's pose in the hand (remembered before it leaves
// the hand and put back when it returns) and an end call that is skipped once the weapon is gone.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider2D;
}

namespace MyGame {

class Weapon;

namespace WeaponMoves {

// The holder's joystick axes as they are (not normalised): a centred stick gives zero.
engine::Vector2 HolderAxes(const Weapon& w);

// Sets the weapon body's angular velocity to Force x mass x torqueCoef degrees a second.
void Spin(Weapon& w, float torqueCoef);

// Where a weapon sits in its hand (local to the hand).
struct HandPose {
    engine::Vector3 localPosition;
    float localRotation = 0;
};
HandPose PoseInHand(const Weapon& w);

// Lets go of the hand: the fixed joint off, no recoil (an opposing weapon is not pushed back by
// a flying one).
void LeaveHand(Weapon& w);
// Back into the hand: the pose restored (body and transform, at rest), gravity 1, recoil on,
// the joint on again.
void ReturnToHand(Weapon& w, const HandPose& pose);

// Builds a collider's shapes again after its transform was scaled or moved by code (the physics
// builds them once, when the collider is switched on); the weapon's own and its children's too.
void RebuildCollider(engine::Collider2D* c);
void RebuildColliders(Weapon& w);

// Calls (w.*end)() after `seconds` of game time unless the weapon has been destroyed by then.
template <class W>
void After(W* w, float seconds, void (W::*end)()) {
    engine::Ref<W> self(w);
    engine::Tween::DelayedCall(seconds, [self, end] {
        if (self) (self.get()->*end)();
    });
}

}  // namespace WeaponMoves
}  // namespace MyGame
