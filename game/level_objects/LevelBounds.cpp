/*
 * Kills living fighters found outside a box. Start fits the box only if none was set, Fit measures
 * it from the colliders in this object's tree, and Update tests each fighter's position against
 * it. The corners double as the flag: while min is not below max on both axes, Update does
 * nothing.
 */
#include "game/level_objects/LevelBounds.h"

#include <algorithm>
#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighter/Stickman.h"

SR_REGISTER_COMPONENT(MyGame::LevelBounds);

namespace MyGame {

using engine::Vector2;

void LevelBounds::Fit() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Starts inside out: the first collider replaces both corners, and with no collider lo.x stays
    // above hi.x, which the check below detects.
    Vector2 lo{inf, inf}, hi{-inf, -inf};
    for (engine::Collider2D* c : gameObject()->GetComponentsInChildren<engine::Collider2D>()) {
        // Fighters (and the weapons they hold) move; the level is what stays.
        if (c->GetComponentInParent<Stickman>()) continue;
        engine::Bounds b = c->bounds();
        lo = {std::min(lo.x, b.min().x), std::min(lo.y, b.min().y)};
        hi = {std::max(hi.x, b.max().x), std::max(hi.y, b.max().y)};
    }
    if (lo.x > hi.x) {
        engine::Log::Warning("LevelBounds on '" + gameObject()->name() +
                             "': the level has no colliders to fit; its fighters are not kept in");
        return;
    }
    // Colliders reaching from x = -10 to 10 with a margin of 30 give a box from -40 to 40.
    min = lo - Vector2{margin, margin};
    max = hi + Vector2{margin, margin};
}

engine::Vector2 LevelBounds::PositionOf(const Stickman* s) {
    // A body's transform may trail its body until the frame is drawn (interpolation).
    return s->stickBody ? s->stickBody->position() : Vector2(s->transform()->position());
}

void LevelBounds::Start() {
    if (!Fitted()) Fit();
}

void LevelBounds::Update() {
    if (!Fitted()) return;
    fighters_.clear();
    engine::FindObjectsOfType(fighters_);
    for (Stickman* s : fighters_)
        if (s->IsAlive() && !Contains(PositionOf(s))) s->Kill();
}

void LevelBounds::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, margin);
    SR_FIELD(v, min);
    SR_FIELD(v, max);
}

}  // namespace MyGame
