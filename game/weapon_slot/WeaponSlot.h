#pragma once
// The face a weapon shows the fighter that holds it: the fixed joint that pins it to the hand,
// the Active switch and the super-hit request. The fighter and the match logic see weapons only
// through this; what a weapon does with a contact or a super hit is the weapon family's own.
#include "engine/core/Component.h"

namespace engine {
class FixedJoint2D;
class Rigidbody2D;
}  // namespace engine

namespace MyGame {

class WeaponSlot : public engine::Component {
  public:
    // The fixed joint on the weapon's own object, found at creation; the holder connects it to
    // the hand's rigid body.
    engine::FixedJoint2D* joint = nullptr;

    bool Active() const { return active; }
    // An inactive weapon handles no contacts and starts no super hit.
    virtual void Active(bool value) { active = value; }
    bool superHitActive() const { return superHitActive_; }

    // Asks for the special move; a weapon starts it only when reloaded and active.
    virtual void SuperHit() = 0;
    void SetJointTarget(engine::Rigidbody2D* targetBody);

  protected:
    bool active = false;
    bool superHitActive_ = false;
};

}  // namespace MyGame
