/*
 * Turns a flying body to face along its velocity at each physics step, leaving kinematic or nearly
 * still bodies as they are.
 */
#include "game/weapons/Arrow.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"

SR_REGISTER_COMPONENT(MyGame::Arrow);

namespace MyGame {

void Arrow::Awake() {
    rbody = GetComponent<engine::Rigidbody2D>();
}

void Arrow::FixedUpdate() {
    if (!Active || !rbody || rbody->isKinematic()) return;
    const engine::Vector2 v = rbody->velocity();
    if (v.sqrMagnitude() < 1e-6f) return;
    // atan2 measures from +x but the nose is measured from up, hence the -90: flight straight up
    // gives 90 - 90 = 0 when noseAngle is 0.
    rbody->setRotation(std::atan2(v.y, v.x) * engine::Rad2Deg - 90 + noseAngle);
}

void Arrow::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, Active);
    SR_FIELD(v, noseAngle);
}

}  // namespace MyGame
