#include "game/weapons/Weapon.h"

#include "engine/core/GameObject.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace MyGame {

void Weapon::Awake() { joint = GetComponent<engine::FixedJoint2D>(); }

void Weapon::SetJointTarget(engine::Rigidbody2D* targetBody) {
    if (joint) joint->setConnectedBody(targetBody);
}

}  // namespace MyGame
