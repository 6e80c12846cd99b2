/*
 * Sends a whole ragdoll to the linked portal when one of its parts touches this one. The trigger
 * first asks MayPass about the toucher, then moves the ragdoll's root to the target and puts both
 * ends to rest through SetActive. The rest covers every touch that is let through, even by an
 * object without a ragdoll, which stays where it is.
 */
#include "game/weapons/Portal.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "game/fighter/Body.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/Stickman.h"

SR_REGISTER_COMPONENT(MyGame::Portal);

namespace MyGame {

void Portal::Awake() {
    coll = GetComponent<engine::Collider2D>();
}

void Portal::SetActive(bool value, float duration) {
    active = value;
    // The portal can be destroyed before the delay runs out, so the call holds a Ref and checks it
    // instead of using a bare this.
    engine::Ref<Portal> self(this);
    engine::Tween::DelayedCall(gameObject(), duration, [self, value] {
        if (self) self->active = !value;
    });
}

bool Portal::MayPass(const engine::GameObject& o) const {
    auto listed = [&](const std::string& tag) {
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    };
    if (listed(o.tag())) return true;
    // A limb is of its fighter's kind even where the part itself carries no tag.
    const Body* part = o.GetComponent<Body>();
    return part && part->Stickman() && listed(part->Stickman()->gameObject()->tag());
}

void Portal::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!active || !other || !portalTarget || !MayPass(*other->gameObject())) return;
    if (const Body* part = other->gameObject()->GetComponent<Body>()) {
        if (Ragdoll* ragdoll = part->RagDoll()) {
            const engine::Vector3 to = portalTarget->transform()->position();
            engine::Transform* t = ragdoll->transform();
            // Only x and y come from the target; the ragdoll keeps its own z.
            t->setPosition({to.x, to.y, t->position().z});
        }
    }
    SetActive(false, RestSeconds);
    portalTarget->SetActive(false, RestSeconds);
}

void Portal::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, portalTarget);
    SR_FIELD(v, tags);
    SR_FIELD(v, active);
}

}  // namespace MyGame
