/*
 * Marks a fighter's side by recolouring its limb outlines and floating a shape above its head.
 * Attach does the one-time work: it adds the component, restyles the outlines and builds a
 * separate marker object. From then on LateUpdate moves that object with the head and hides it
 * when the fighter falls, and OnDestroy removes it.
 */
#include "game/fighter/SideMarker.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "game/fighter/Body.h"
#include "game/fighter/Ragdoll.h"
#include "game/fighter/Stickman.h"

SR_REGISTER_COMPONENT(MyGame::SideMarker);

namespace MyGame {

using engine::Color;
using engine::ShapeKind;
using engine::ShapeRenderer;
using engine::Vector2;

namespace {

// A marker's centre sits this far up, so the triangle's tip, 0.3 lower, ends 0.75 above the head's
// centre.
constexpr float Lift = 1.05f;  // above the head's centre, in world units
constexpr int MarkerOrder = 5;
const Color Light{0.97f, 0.97f, 0.97f, 1}, Dark{0.05f, 0.05f, 0.07f, 1};

ShapeRenderer* AddShape(engine::GameObject* o, ShapeKind kind, Vector2 size, Color color, int order) {
    auto* s = o->AddComponent<ShapeRenderer>();
    s->shape = kind;
    s->size = size;
    s->color = color;
    s->sortingOrder = order;
    return s;
}

}  // namespace

// Returns null, with nothing changed, for a null fighter or one already marked; a second pass
// would thicken the outlines again. Call it after Ragdoll::Awake, which writes its own outline
// colour over the one set here.
SideMarker* SideMarker::Attach(engine::GameObject* fighter, Side side) {
    if (!fighter || fighter->GetComponent<SideMarker>()) return nullptr;
    auto* mark = fighter->AddComponent<SideMarker>();
    mark->side = side;
    // The limbs' outlines: light for the first side, dark (and a little thicker) for the second.
    for (Body* part : fighter->GetComponentsInChildren<Body>(true))
        if (ShapeRenderer* outline = part->OutlineSprite.get()) {
            outline->color = side == Side::First ? Light : Dark;
            outline->size = outline->size + Vector2{0.05f, 0.05f};
        }
    engine::GameObject* m = engine::GameObject::Create("SideMarker", nullptr);
    m->transform()->setPosition(fighter->transform()->position());
    if (side == Side::First) {
        // A ring.
        AddShape(m, ShapeKind::Circle, {0.5f, 0.5f}, Dark, MarkerOrder);
        AddShape(m, ShapeKind::Circle, {0.4f, 0.4f}, Light, MarkerOrder + 1);
        AddShape(m, ShapeKind::Circle, {0.2f, 0.2f}, Dark, MarkerOrder + 2);
    } else {
        // A triangle pointing down at the fighter.
        ShapeRenderer* rim = AddShape(m, ShapeKind::Polygon, {1, 1}, Light, MarkerOrder);
        rim->setPoints({{-0.32f, 0.2f}, {0.32f, 0.2f}, {0, -0.3f}});
        ShapeRenderer* fill = AddShape(m, ShapeKind::Polygon, {1, 1}, Dark, MarkerOrder + 1);
        fill->setPoints({{-0.22f, 0.14f}, {0.22f, 0.14f}, {0, -0.2f}});
    }
    mark->marker = m;
    // Places the marker at once instead of leaving it at the fighter's root until the next update.
    // marker must be set by now, since LateUpdate returns early without it.
    mark->LateUpdate();
    return mark;
}

void SideMarker::LateUpdate() {
    engine::GameObject* m = marker.get();
    if (!m) return;
    auto* ragdoll = GetComponent<Ragdoll>();
    // Falls back to the fighter's own object when there is no ragdoll or no head.
    engine::GameObject* head = ragdoll && ragdoll->Head ? ragdoll->Head.get() : gameObject();
    // The fallen are out of the fight: only the living are marked.
    auto* stickman = GetComponent<Stickman>();
    const bool shown = head->activeInHierarchy() && (!stickman || stickman->IsAlive());
    // Switched only on a change, to spare a SetActive call on each frame.
    if (m->activeSelf() != shown) m->SetActive(shown);
    const engine::Vector3 at = head->transform()->position();
    m->transform()->setPosition({at.x, at.y + Lift, at.z});
}

// The marker has no parent, so it would outlive the fighter if it were not destroyed here.
void SideMarker::OnDestroy() {
    if (marker) engine::Destroy(marker.get());
}

void SideMarker::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, marker);
}

}  // namespace MyGame
