/*
 * Awake leaves the joint off, and the first collision sets connected, starts the harpoon's pull
 * and fixes the hook in place. Later collisions are ignored, so the hook never changes its hold.
 * Update only moves the two rope ends.
 */
#include "game/weapons/Hook.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/weapons/Harpoon.h"

SR_REGISTER_COMPONENT(MyGame::Hook);

namespace MyGame {

MyGame::Harpoon* Hook::Harpoon() const {
    return harpoon_.get();
}

void Hook::Harpoon(MyGame::Harpoon* value) {
    harpoon_ = value;
}

void Hook::Awake() {
    rbody = GetComponent<engine::Rigidbody2D>();
    rope = GetComponentInChildren<engine::LineRenderer>();
    joint = GetComponent<engine::FixedJoint2D>();
    if (joint) joint->setEnabled(false);
    if (rope) {
        rope->useWorldSpace = true;
        // Both ends start on the hook, so the rope has no length until Update knows where it
        // begins.
        rope->SetPositions({transform()->position(), transform()->position()});
    }
}

void Hook::Update() {
    if (!rope || !ropeStartTransform || !ropeEndTransform) return;
    rope->SetPosition(0, ropeStartTransform->position());
    rope->SetPosition(1, ropeEndTransform->position());
}

void Hook::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (connected) return;
    connected = true;
    if (harpoon_) harpoon_->AttractionEnabled(true);
    // Without a joint, a hit on a moving body takes the second branch too, and the hook freezes
    // where it is.
    if (collision.rigidbody && joint) {
        joint->setConnectedBody(collision.rigidbody);
        joint->setEnabled(true);
    } else if (rbody) {
        // Struck into static ground: it stays where it went in.
        rbody->setVelocity({0, 0});
        rbody->setAngularVelocity(0);
        // A kinematic body would keep drifting at its old velocity, which is why both speeds are
        // cleared as well.
        rbody->setBodyType(engine::RigidbodyType2D::Kinematic);
    }
}

void Hook::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, ropeStartTransform);
    SR_FIELD(v, ropeEndTransform);
}

}  // namespace MyGame
