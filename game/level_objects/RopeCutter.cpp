/*
 * Reacts to a collision with an object tagged "Rope": it finds the rope through the segment's
 * parent, destroys the object that the first child's hinge is connected to, and destroys the
 * touched segment.
 */
#include "game/level_objects/RopeCutter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

SR_REGISTER_COMPONENT(MyGame::Objects::RopeCutter);

namespace MyGame::Objects {

void RopeCutter::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* segment = collision.collider ? collision.collider->gameObject() : nullptr;
    // A segment already due to be destroyed may still report contacts; skipping it keeps one cut
    // from being handled twice.
    if (!segment || !segment->CompareTag("Rope") || segment->isDestroyPending()) return;
    if (engine::Transform* rope = segment->transform()->parent(); rope && rope->childCount() > 0) {
        auto* hinge = rope->GetChild(0)->gameObject()->GetComponent<engine::HingeJoint2D>();
        if (hinge && hinge->connectedBody()) {
            engine::Destroy(hinge->connectedBody()->gameObject());
            hinge->setEnabled(false);
        }
    }
    engine::Destroy(segment);
}

}  // namespace MyGame::Objects
