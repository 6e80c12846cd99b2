/*
 * Chooses which body a pass-through push acts on: the one on the ragdoll's object, or null when
 * the part has no ragdoll or that object no body.
 */
#include "game/weapons/Boomerang.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/Body.h"
#include "game/fighter/Ragdoll.h"

SR_REGISTER_COMPONENT(MyGame::Boomerang);

namespace MyGame {

engine::Rigidbody2D* Boomerang::PushedBody(Body& part) const {
    Ragdoll* ragdoll = part.RagDoll();
    return ragdoll ? ragdoll->GetComponent<engine::Rigidbody2D>() : nullptr;
}

}  // namespace MyGame
