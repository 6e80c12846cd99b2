/*
 * Moves a hint from Hidden through Shown to Drawn, and never back, switching its renderer,
 * collider, body, tag and layer as it goes. Awake hides it, ShowHintLine brings it up after a
 * wait, and a collision with a fighter calls DrawHintLine, which starts ShowHintLine on the next
 * hint, so a drawn hint passes control down the chain.
 */
#include "game/level_objects/HintLine.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collision2D.h"
#include "game/fighter/Body.h"

SR_REGISTER_COMPONENT(MyGame::Objects::HintLine);

namespace MyGame::Objects {

void HintLine::SetLayer(const char* name) {
    // Layers come from the project settings; without them the object keeps its own.
    const int layer = engine::LayerMask::NameToLayer(name);
    if (layer >= 0) gameObject()->setLayer(layer);
}

void HintLine::Awake() {
    body = GetComponent<engine::Rigidbody2D>();
    coll = GetComponent<engine::PolygonCollider2D>();
    line = GetComponent<engine::LineRenderer>();
    if (body) body->setIsKinematic(true);
    gameObject()->setTag("HintLine");
    SetLayer("HintLine");
    // Off while hidden, so a fighter can't run into a line that isn't on screen yet.
    if (coll) coll->setEnabled(false);
    if (line) {
        line->textureMode = engine::LineTextureMode::Tile;
        line->setEnabled(false);
    }
    for (auto& s : hintSprites)
        if (s) s->setEnabled(false);
}

engine::Routine HintLine::ShowHintLine() {
    // Started by the previous hint, which may outlive this one.
    engine::Ref<HintLine> self(this);
    // A negative timeToShow counts as no wait.
    co_await engine::Wait::Seconds(std::max(timeToShow, 0.0f));
    // The hint can be destroyed during the wait; self then reads null, and using the members below
    // would touch freed memory.
    if (!self) co_return;
    if (coll) coll->setEnabled(true);
    if (line) line->setEnabled(true);
    if (body) body->setIsKinematic(true);
    for (auto& s : hintSprites)
        if (s) s->setEnabled(true);
    // Only a Hidden hint advances, so one already Drawn is not made drawable by touch again.
    if (state_ == State::Hidden) state_ = State::Shown;
}

void HintLine::DrawHintLine() {
    if (body) body->setIsKinematic(false);
    gameObject()->setTag("Line");
    if (line) {
        line->startColor = lineSolidMaterial;
        line->endColor = lineSolidMaterial;
        line->textureMode = engine::LineTextureMode::Stretch;
    }
    SetLayer("Line");
    if (nextLine) StartRoutine(nextLine->ShowHintLine());
    visible = true;
    state_ = State::Drawn;
}

void HintLine::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // A fighter running into the ghost line draws it.
    if (state_ != State::Shown || !collision.gameObject) return;
    if (collision.gameObject->GetComponentInParent<Body>()) DrawHintLine();
}

void HintLine::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, lineSolidMaterial);
    SR_FIELD(v, nextLine);
    SR_FIELD(v, visible);
    SR_FIELD(v, first);
    SR_FIELD(v, timeToShow);
    SR_FIELD(v, hintSprites);
    SR_FIELD(v, body);
    SR_FIELD(v, coll);
    SR_FIELD(v, line);
}

}  // namespace MyGame::Objects
