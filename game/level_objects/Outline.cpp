/*
 * Turns a box collider's size and edge radius into four line positions, once, at Start; later
 * changes of the collider's size are not followed.
 */
#include "game/level_objects/Outline.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

SR_REGISTER_COMPONENT(MyGame::Objects::Outline);

namespace MyGame::Objects {

void Outline::Start() {
    line = GetComponent<engine::LineRenderer>();
    sprite = GetComponent<engine::ShapeRenderer>();
    collider = GetComponent<engine::BoxCollider2D>();
    // The sprite may be missing, as nothing here draws with it.
    if (!line || !collider) {
        engine::Log::Warning("Outline on '" + gameObject()->name() +
                             "': needs a LineRenderer and a BoxCollider2D on its object");
        return;
    }
    const engine::Vector2 size = collider->size();
    const float r = collider->edgeRadius();
    // A 2 by 1 box with r = 0.2 gives x = 1.1 and y = 0.6; the line, 0.2 wide, then covers x from
    // 1.0 to 1.2.
    const float x = (size.x + r) / 2, y = (size.y + r) / 2;
    // The corners are the box's own, so they follow it wherever it goes.
    line->useWorldSpace = false;
    line->width = r;
    line->SetPositions({{-x, y, 0}, {x, y, 0}, {x, -y, 0}, {-x, -y, 0}});
}

void Outline::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, line);
    SR_FIELD(v, sprite);
    SR_FIELD(v, bounds);
    SR_FIELD(v, collider);
}

}  // namespace MyGame::Objects
