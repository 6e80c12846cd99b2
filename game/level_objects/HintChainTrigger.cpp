#include "game/level_objects/HintChainTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/fighter/PlayerController.h"

SR_REGISTER_COMPONENT(MyGame::Objects::HintChainTrigger);

namespace MyGame::Objects {

void HintChainTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (started || !firstLine || !other || !other->gameObject()->GetComponentInParent<PlayerController>())
        return;
    started = true;
    // Run on the zone: the chain's first wait belongs to whoever started it.
    StartRoutine(firstLine->ShowHintLine());
}

void HintChainTrigger::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, firstLine);
    SR_FIELD(v, started);
}

}  // namespace MyGame::Objects
