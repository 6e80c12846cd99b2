/*
 * After the base update, each frame sets the joint and spin to match superHitActive(), so the
 * change back needs no separate end event. Awake must run first, because it saves the spring
 * values that Update puts back.
 */
#include "game/weapons/HandSpinWeapon.h"

#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace MyGame {

void HandSpinWeapon::Awake() {
    Weapon::Awake();
    if (joint) {
        defaultDamping = joint->dampingRatio();
        defaultFrequency = joint->frequency();
    }
}

void HandSpinWeapon::Update() {
    Weapon::Update();
    if (superHitActive()) {
        if (rbody) rbody->AddTorque(torqueCoef * Force);
        if (joint) {
            joint->setDampingRatio(1);
            // Zero frequency takes the spring out of the joint.
            joint->setFrequency(0);
        }
    } else {
        if (joint) {
            joint->setDampingRatio(defaultDamping);
            joint->setFrequency(defaultFrequency);
        }
        if (rbody) rbody->setAngularVelocity(0);
    }
}

void HandSpinWeapon::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, torqueCoef);
}

}  // namespace MyGame
