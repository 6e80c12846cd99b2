/*
 * Creates copies of templates for weapons. At is the common step, and Launch adds the weapon's
 * pose, layer and a push to it. A null template yields null, so the result of Pick can be passed
 * on unchecked.
 */
#include "game/weapons/WeaponSpawn.h"

#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/Stickman.h"
#include "game/weapons/PooledShot.h"
#include "game/weapons/Weapon.h"

namespace MyGame::WeaponSpawn {

engine::GameObject* At(const engine::GameObject* original, engine::Vector2 at, float rotation, int layer) {
    if (!original) return nullptr;
    const float z = original->transform()->localPosition().z;
    engine::GameObject* copy = PooledShot::Make(original, {at.x, at.y, z}, rotation);
    if (copy && layer >= 0) copy->SetLayerRecursively(layer);
    return copy;
}

const engine::GameObject* Pick(const std::vector<engine::Ref<engine::GameObject>>& templates) {
    if (templates.empty()) return nullptr;
    // Relies on the integer Range leaving out its upper bound: three templates give index 0, 1 or
    // 2.
    return templates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))].get();
}

engine::Vector2 BesideHolder(const Weapon& w, float lift, float minRange, float maxRange) {
    const engine::Transform* holder = w.stickman ? w.stickman->transform() : w.transform();
    const float hAxis = w.stickman ? w.stickman->hAxis : 0.0f;
    const float distance = engine::Random::Range(minRange, maxRange);
    // The stick picks the side: hAxis -1, lift 0.5 and distance 4 give an offset of (-4, 2). A
    // centred stick leaves only the lift.
    return engine::Vector2(holder->position()) + engine::Vector2{hAxis, lift} * distance;
}

engine::GameObject* Launch(const Weapon& w, const engine::GameObject* original, float forceCoef) {
    const engine::Transform* t = w.transform();
    engine::GameObject* copy =
        At(original, engine::Vector2(t->position()), t->rotation(), w.gameObject()->layer());
    if (!copy) return nullptr;
    // A copy without a body is still returned, just not pushed.
    if (auto* body = copy->GetComponent<engine::Rigidbody2D>())
        body->AddForce(copy->transform()->up() * forceCoef, engine::ForceMode2D::Impulse);
    return copy;
}

}  // namespace MyGame::WeaponSpawn
