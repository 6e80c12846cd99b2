/*
 * The first accepted contact latches activated, turns the button to endAngle and sends the
 * activation to the target; later contacts return at once.
 */
#include "game/level_objects/ButtonTrigger.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/level_objects/ActivationReceiver.h"

SR_REGISTER_COMPONENT(MyGame::Objects::ButtonTrigger);

namespace MyGame::Objects {

void ButtonTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (activated || !other) return;
    const engine::GameObject* o = other->gameObject();
    if (o->CompareTag("Line") || o->CompareTag("Water") || o->CompareTag("Fire")) return;
    // Set before Deliver, so a contact caused by the activation itself cannot press the button
    // again.
    activated = true;
    transform()->setLocalEulerAngles({0, 0, endAngle});
    ActivationReceiver::Deliver(target.get(), "ButtonTrigger on '" + gameObject()->name() + "'");
}

void ButtonTrigger::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, target);
    SR_FIELD(v, endAngle);
    SR_FIELD(v, activated);
}

}  // namespace MyGame::Objects
