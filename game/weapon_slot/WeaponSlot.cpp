/*
 * Reconnects the weapon's joint to another body; without a joint, nothing happens.
 */
#include "game/weapon_slot/WeaponSlot.h"

#include "engine/physics/FixedJoint2D.h"

namespace MyGame {

void WeaponSlot::SetJointTarget(engine::Rigidbody2D* targetBody) {
    if (joint) joint->setConnectedBody(targetBody);
}

}  // namespace MyGame
