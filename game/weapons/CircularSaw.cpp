/*
 * Registers the saw and chooses which rigid body its cut pushes.
 */
#include "game/weapons/CircularSaw.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/Body.h"

SR_REGISTER_COMPONENT(MyGame::CircularSaw);

namespace MyGame {

// Climbs from the struck part to the top of its hierarchy; null if no body sits there.
engine::Rigidbody2D* CircularSaw::PushedBody(Body& part) const {
    return part.transform()->root()->gameObject()->GetComponent<engine::Rigidbody2D>();
}

}  // namespace MyGame
