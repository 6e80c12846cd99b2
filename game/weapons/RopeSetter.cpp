/*
 * Turns each press into a setStart call on the next rope in a ring, with the pointer converted to
 * world space.
 */
#include "game/weapons/RopeSetter.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "game/weapons/SpiderRope.h"

SR_REGISTER_COMPONENT(RopeSetter);

void RopeSetter::Update() {
    if (rope.empty() || !engine::Input::GetMouseButtonDown(engine::MouseButton::Left)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // Wrapping before use also covers an index loaded out of range: with three ropes it runs 0, 1,
    // 2, then 3 becomes 0.
    if (index >= static_cast<int>(rope.size()) || index < 0) index = 0;
    if (SpiderRope* r = rope[static_cast<size_t>(index)].get())
        r->setStart(camera->ScreenToWorldPoint(engine::Input::mousePosition()));
    ++index;
}

void RopeSetter::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, rope);
    SR_FIELD(v, index);
}
