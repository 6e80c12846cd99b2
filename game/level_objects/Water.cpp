/*
 * The trigger callbacks keep a list of the heads now in the water, and Update adds the frame time
 * to each until it reaches drownTime. Other body parts and objects are ignored.
 */
#include "game/level_objects/Water.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/fighter/Stickman.h"

SR_REGISTER_COMPONENT(MyGame::Objects::Water);

namespace MyGame::Objects {

namespace {
Body* HeadOf(engine::Collider2D* c) {
    Body* b = c ? c->gameObject()->GetComponent<Body>() : nullptr;
    return b && b->bodyType == Body::BodyTypes::Head ? b : nullptr;
}
}  // namespace

void Water::OnTriggerEnter2D(engine::Collider2D* other) {
    Body* head = HeadOf(other);
    if (!head) return;
    // A repeated enter must not add a second entry, nor restart the time already counted.
    for (const Diver& d : divers_)
        if (d.head.get() == head) return;
    divers_.push_back({engine::Ref<Body>(head), 0});
}

void Water::OnTriggerExit2D(engine::Collider2D* other) {
    Body* head = HeadOf(other);
    if (!head) return;
    // Leaving discards the time: a head that comes up after 1.9 s starts from 0 on its next dive.
    std::erase_if(divers_, [head](const Diver& d) { return d.head.get() == head; });
}

void Water::Update() {
    const float dt = engine::Time::deltaTime();
    for (Diver& d : divers_) {
        if (!d.head) continue;
        d.under += dt;
        if (d.under < drownTime) continue;
        if (Stickman* s = d.head->Stickman(); s && s->IsAlive()) s->Hit(s->CurrentHealth());
        d.head = nullptr;  // one death per dive
    }
    // Entries are only blanked in the loop and removed here, since erasing there would upset the
    // iteration. This also drops heads that no longer exist.
    std::erase_if(divers_, [](const Diver& d) { return !d.head; });
}

void Water::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, drownTime);
}

}  // namespace MyGame::Objects
