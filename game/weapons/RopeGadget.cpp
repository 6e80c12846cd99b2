/*
 * Builds the rope gadget in code: it finds the player's body, then makes one RopeSetter and its
 * rope ends, each with a body, trigger, line and SpiderRope. The search comes first, so a failed
 * install leaves the scene unchanged.
 */
#include "game/weapons/RopeGadget.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/fighter/Stickman.h"
#include "game/weapons/RopeSetter.h"
#include "game/weapons/SpiderRope.h"

namespace MyGame {

bool RopeGadget::Install(engine::Scene& scene) {
    engine::Rigidbody2D* origin = nullptr;
    // The loop does not stop at a match: with several player fighters the last one in the scene's
    // order owns the ropes.
    for (const auto& o : scene.objects())
        if (o->CompareTag("Player") && o->GetComponent<Stickman>())
            origin = o->GetComponent<engine::Rigidbody2D>();
    if (!origin) return false;
    auto* setter = engine::GameObject::CreateIn(scene, "RopeSetter")->AddComponent<RopeSetter>();
    const int layer = engine::LayerMask::NameToLayer("PlayerWeapon");  // meets all but its own side
    for (int i = 0; i < Ropes; ++i) {
        engine::GameObject* end = engine::GameObject::CreateIn(scene, "Rope" + std::to_string(i));
        // NameToLayer gives a negative number for an unknown name; the end then keeps its default
        // layer.
        if (layer >= 0) end->setLayer(layer);
        end->transform()->setPosition({0, -200, 0});  // out of the way until shot
        auto* body = end->AddComponent<engine::Rigidbody2D>();
        body->setGravityScale(0);
        body->setMass(0.01f);
        auto* trigger = end->AddComponent<engine::CircleCollider2D>();
        trigger->setRadius(0.15f);
        // A trigger reports what the end touches without bouncing off it, and SpiderRope latches
        // from that report.
        trigger->setIsTrigger(true);
        end->AddComponent<engine::LineRenderer>()->sortingOrder = 1;
        auto* rope = end->AddComponent<SpiderRope>();
        rope->origin = origin;
        setter->rope.emplace_back(rope);
    }
    return true;
}

}  // namespace MyGame
