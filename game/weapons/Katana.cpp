/*
 * The super hit pushes the holder's main body towards the katana's position, so the blade's
 * rotation plays no part in the aim.
 */
#include "game/weapons/Katana.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/Stickman.h"

SR_REGISTER_COMPONENT(MyGame::Katana);

namespace MyGame {

void Katana::Awake() {
    Weapon::Awake();
    stickmanBody = stickman ? stickman->GetComponent<engine::Rigidbody2D>() : nullptr;
}

void Katana::SuperHit() {
    if (!Reloaded() || !StartSuperHit() || !stickmanBody) return;
    const engine::Vector2 towards =
        (engine::Vector2(transform()->position()) - stickmanBody->position()).normalized();
    // The direction has unit length, so distance does not matter: a Force of 10 with dashForceCoef
    // 8 gives an impulse of 80.
    stickmanBody->AddForce(towards * (Force * dashForceCoef), engine::ForceMode2D::Impulse);
}

void Katana::Fields(engine::FieldVisitor& v) {
    Weapon::Fields(v);
    SR_FIELD(v, dashForceCoef);
}

}  // namespace MyGame
