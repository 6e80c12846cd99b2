#pragma once
// Base of every weapon a fighter holds. This is the face the holder sees: the fixed joint that
// pins the weapon to the hand, the Active switch and the super-hit request. Settings, contacts
// and the super hit's own behaviour belong to the weapon family built on top of it.
#include "engine/core/Component.h"

namespace engine {
class FixedJoint2D;
class Rigidbody2D;
}  // namespace engine

namespace MyGame {

class Weapon : public engine::Component {
public:
    SR_COMPONENT(Weapon)

    // The fixed joint on the weapon's own object; found at creation.
    engine::FixedJoint2D* joint = nullptr;

    bool Active() const { return active; }
    virtual void Active(bool value) { active = value; }
    bool superHitActive() const { return superHitActive_; }

    // Asks for the special move; a weapon starts it only when reloaded and active.
    virtual void SuperHit() {}
    void SetJointTarget(engine::Rigidbody2D* targetBody);

    // Overridable moments: a subclass runs the base first.
    void Awake() override;
    void Update() override {}

protected:
    bool active = false;
    bool superHitActive_ = false;
};

}  // namespace MyGame
