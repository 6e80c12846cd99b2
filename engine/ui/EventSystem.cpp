/*
 * Process polls the InputSystem and turns the mouse and each touch into press, drag, click and
 * hover calls on UI components. Each pointer owns a slot in pointers_ that remembers its targets
 * between calls, and seen_ marks the slots still backed by input. Targets come from the topmost
 * graphic under the point, searched upwards through its parents. Handlers are looked up again
 * through AsHandler before use, so one that has been disabled gets no further events.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UINodeParts.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

EventSystem* EventSystem::current_ = nullptr;

namespace {

UIPointerHandler* AsHandler(Component* c) {
    return c && c->isActiveAndEnabled() ? dynamic_cast<UIPointerHandler*>(c) : nullptr;
}

// Returns the nearest match going up from o, and the first in component order on one object. With
// dragOnly it passes over handlers that refuse drags, so a press on a button inside a scroll view
// can yield the button for the press and the view for the drag.
Component* FindHandler(GameObject* o, bool dragOnly) {
    for (Transform* t = o ? o->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            if (IsPassivePart(c.get())) continue;
            if (auto* h = AsHandler(c.get()); h && (!dragOnly || h->HandlesDrag())) return c.get();
        }
        // Tested after the components, so a handler on the canvas object itself still counts but
        // nothing above it does.
        if (UINodeParts::Of(t->gameObject()).isCanvas) break;
    }
    return nullptr;
}

}  // namespace

// Instances nest: the newest is current and gives way to the previous one when destroyed, so they
// must be destroyed in reverse order of creation.
EventSystem::EventSystem() : previous_(current_) {
    current_ = this;
}
EventSystem::~EventSystem() {
    if (current_ == this) current_ = previous_;
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) {
    return UIRaycaster::IsOverUI(screenPoint);
}

Component* EventSystem::FindHandlerAt(Vector2 screenPoint, bool dragOnly) {
    UIRaycastHit hit = UIRaycaster::RaycastTop(screenPoint);
    // Only the top graphic is considered; if neither it nor its parents handle the event, nothing
    // beneath it is tried.
    return hit.graphic ? FindHandler(hit.graphic->gameObject(), dragOnly) : nullptr;
}

void EventSystem::Reset() {
    // Forgets presses, drags and hovers without sending up, end or exit events.
    pointers_ = {};
}

EventSystem::Pointer* EventSystem::Slot(int64_t id) {
    // All slots are searched for the id before a free one is claimed; otherwise a free slot
    // earlier in the array would give a known pointer a second entry. When every slot is taken,
    // the new pointer is ignored.
    for (Pointer& p : pointers_)
        if (p.inUse && p.id == id) return &p;
    for (Pointer& p : pointers_)
        if (!p.inUse) {
            p = Pointer{};
            p.inUse = true;
            p.id = id;
            return &p;
        }
    return nullptr;
}

PointerEventData EventSystem::Data(const Pointer& p, Vector2 delta) const {
    return {p.id, p.position, p.pressPosition, delta};
}

void EventSystem::Process() {
    const InputSystem* in = InputSystem::Current();
    if (!in) return;
    seen_ = {};

    // Mouse: hovers without a press, once there is one (hover hit-tests the whole interface).
    if (Pointer* m = in->mousePresent() ? Slot(kMouseId) : nullptr) {
        // A mouse that is no longer present is not marked, so the last loop lets go of whatever it
        // held.
        seen_[static_cast<size_t>(m - pointers_.data())] = true;
        Vector2 pos = in->mousePosition();
        if (in->MouseDown(MouseButton::Left))
            Press(*m, pos);
        else if (m->pressed)
            Move(*m, pos);
        else
            m->position = pos;
        // Tested separately from the press, so a button pressed and released within one frame
        // still gets both events.
        if (m->pressed && in->MouseUp(MouseButton::Left)) Release(*m, pos);
        Hover(*m, FindHandlerAt(pos));
    }

    for (int i = 0; i < in->touchCount(); ++i) {
        const Touch& t = in->GetTouch(i);
        Pointer* p = Slot(t.fingerId);
        if (!p) continue;
        seen_[static_cast<size_t>(p - pointers_.data())] = true;
        if (t.phase == TouchPhase::Began) {
            Press(*p, t.position);
            Hover(*p, FindHandlerAt(t.position));
        } else if (t.phase == TouchPhase::Ended) {
            Release(*p, t.position);
            Hover(*p, nullptr);
            // The slot is freed after the exit event, ready for another finger.
            p->inUse = false;
        } else {
            Move(*p, t.position);
            // A finger that has not moved skips the hit test and keeps its hover target.
            if (t.phase == TouchPhase::Moved) Hover(*p, FindHandlerAt(t.position));
        }
    }
    // Fingers that vanished without an end (input reset): let go without a click.
    for (size_t i = 0; i < pointers_.size(); ++i) {
        Pointer& p = pointers_[i];
        if (!p.inUse || seen_[i]) continue;
        PointerEventData d = Data(p, {});
        if (auto* h = AsHandler(p.pressTarget)) h->OnPointerUp(d);
        if (auto* h = AsHandler(p.dragTarget); h && p.dragging) h->OnEndDrag(d);
        if (auto* h = AsHandler(p.hoverTarget)) h->OnPointerExit(d);
        p = Pointer{};
    }
}

void EventSystem::Press(Pointer& p, Vector2 pos) {
    p.pressed = true;
    p.dragging = false;
    p.position = p.pressPosition = pos;
    UIRaycastHit hit = UIRaycaster::RaycastTop(pos);
    GameObject* o = hit.graphic ? hit.graphic->gameObject() : nullptr;
    // Both targets are fixed at the press and stay the same wherever the pointer goes, until a
    // drag takes over or the pointer is released.
    p.pressTarget = FindHandler(o, false);
    p.dragTarget = FindHandler(o, true);
    PointerEventData d = Data(p, {});
    if (auto* h = AsHandler(p.pressTarget)) h->OnPointerDown(d);
    // A control that is its own drag handler (joystick, scroll bar) drags from the first frame.
    if (p.dragTarget && p.dragTarget == p.pressTarget)
        if (auto* h = AsHandler(p.dragTarget)) {
            p.dragging = true;
            h->OnBeginDrag(d);
        }
}

void EventSystem::Move(Pointer& p, Vector2 pos) {
    if (!p.pressed || pos == p.position) {
        p.position = pos;
        return;
    }
    Vector2 delta = pos - p.position;
    p.position = pos;
    auto* drag = AsHandler(p.dragTarget);
    if (!drag) return;
    PointerEventData d = Data(p, delta);
    // Distance is measured from the press point, not the last position. With a threshold of 10,
    // moves of 4, 4 and 4 in a line start the drag at 12, and the first OnDrag carries only the
    // last delta of 4.
    if (!p.dragging && Vector2::Distance(pos, p.pressPosition) >= dragThreshold) {
        p.dragging = true;
        if (p.pressTarget != p.dragTarget) {
            // The drag belongs to the enclosing control (a scroll view): the press is cancelled.
            if (auto* h = AsHandler(p.pressTarget)) h->OnPointerUp(d);
            // With no press target left, Release sends neither a second up nor a click.
            p.pressTarget = nullptr;
        }
        drag->OnBeginDrag(d);
    }
    if (p.dragging) drag->OnDrag(d);
}

void EventSystem::Release(Pointer& p, Vector2 pos) {
    // The final movement is delivered first, so a release far from the press can still start a
    // drag and thereby cancel the click.
    Move(p, pos);
    PointerEventData d = Data(p, {});
    Component* pressTarget = p.pressTarget;
    if (auto* h = AsHandler(pressTarget)) {
        h->OnPointerUp(d);
        // A click needs the handler to be still enabled after OnPointerUp and to be the one found
        // under the release point.
        if (AsHandler(pressTarget) && FindHandlerAt(pos) == pressTarget) h->OnPointerClick(d);
    }
    if (auto* h = AsHandler(p.dragTarget); h && p.dragging) h->OnEndDrag(d);
    p.pressed = p.dragging = false;
    p.pressTarget = p.dragTarget = nullptr;
}

void EventSystem::Hover(Pointer& p, Component* target) {
    if (target == p.hoverTarget.get()) return;
    PointerEventData d = Data(p, {});
    Component* old = p.hoverTarget;
    // Stored before the callbacks run, and the old target's exit always comes before the new
    // target's enter.
    p.hoverTarget = target;
    if (auto* h = AsHandler(old)) h->OnPointerExit(d);
    if (auto* h = AsHandler(target)) h->OnPointerEnter(d);
}

}  // namespace engine
