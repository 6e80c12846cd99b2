/*
 * Finds where an element sits by walking up to the nearest Canvas and composing each
 * RectTransform's placement inside its parent's. Results are not stored here: rect(), size() and
 * the screen conversions repeat the walk on each call, so a changed anchor or scale shows at the
 * next query. The setters work backwards, deriving sizeDelta or anchoredPosition from the wanted
 * result.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

SR_REGISTER_COMPONENT(engine::RectTransform);

namespace engine {

// All four corners are mapped because a rotation can make any of them the extreme: a unit square
// turned by 45 degrees has bounds about 1.41 wide.
Rect TransformRectBounds(const Affine2D& m, const Rect& r) {
    Vector2 corners[4] = {m.Point({r.x, r.y}), m.Point({r.x + r.width, r.y}), m.Point({r.x, r.y + r.height}),
                          m.Point({r.x + r.width, r.y + r.height})};
    Vector2 lo = corners[0], hi = corners[0];
    for (Vector2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Along x, with a parent from -200 and 400 wide, anchors 0 and 1, sizeDelta -20 and pivot 0.5: the
// size is 400 - 20 = 380, the pivot lands at -200 + 400 * 0.5 = 0, and the element's own rectangle
// starts at -190.
UIPlacement RectTransform::PlaceIn(const UIPlacement& parent) const {
    const Rect& p = parent.rect;
    Vector2 pmin{p.x, p.y}, psize{p.width, p.height};
    Vector2 aMin = pmin + Vector2::Scale(anchorMin, psize);
    Vector2 aMax = pmin + Vector2::Scale(anchorMax, psize);
    Vector2 size = (aMax - aMin) + sizeDelta;
    Vector2 pivotPos = aMin + Vector2::Scale(aMax - aMin, pivot) + anchoredPosition;
    Vector3 s = transform()->localScale();
    float rot = transform()->localRotation();
    // Interface elements are rarely turned: skip the trigonometry for them.
    Affine2D local = rot == 0 ? Affine2D{s.x, 0, 0, s.y, pivotPos.x, pivotPos.y}
                              : Affine2D::TRS(pivotPos, rot, {s.x, s.y});
    return {parent.toCanvas * local, {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}};
}

UIPlacement RectTransform::PlacementOf(const Transform* t) {
    if (!t) return {};
    GameObject* o = t->gameObject();
    // The Canvas test comes first, so a RectTransform on the canvas object itself has no effect
    // and the walk ends there. Without a canvas the root is placed in a default UIPlacement.
    if (auto* c = o->GetComponent<Canvas>()) return {Affine2D{}, c->rootRect()};
    UIPlacement parent = t->parent() ? PlacementOf(t->parent()) : UIPlacement{};
    if (auto* rt = o->GetComponent<RectTransform>()) return rt->PlaceIn(parent);
    return parent;
}

Vector2 RectTransform::ParentSize(const Transform* t) {
    if (!t->parent()) return {};
    Rect r = PlacementOf(t->parent()).rect;
    return {r.width, r.height};
}

Vector2 RectTransform::size() const {
    Rect r = rect();
    return {r.width, r.height};
}

void RectTransform::SetSize(Vector2 s) {
    Vector2 ps = ParentSize(transform());
    // Solves PlaceIn's size formula for sizeDelta: anchors 0 and 0.5 in a 400 wide parent span
    // 200, so a size of 300 needs 100.
    sizeDelta = s - Vector2::Scale(anchorMax - anchorMin, ps);
}

Rect RectTransform::canvasRect() const {
    UIPlacement p = placement();
    return TransformRectBounds(p.toCanvas, p.rect);
}

Canvas* RectTransform::canvas() const {
    return GetComponentInParent<Canvas>();
}

Affine2D RectTransform::localToScreen() const {
    Canvas* c = canvas();
    Affine2D toCanvas = placement().toCanvas;
    // Without a canvas the result stays in the tree's own space.
    return c ? c->canvasToScreen() * toCanvas : toCanvas;
}

Rect RectTransform::screenRect() const {
    return TransformRectBounds(localToScreen(), rect());
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    return localToScreen().Inverse().Point(screen);
}
Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    return localToScreen().Point(local);
}

void RectTransform::SetScreenPosition(Vector2 screen) {
    Canvas* c = canvas();
    if (!c || !transform()->parent()) return;
    PlaceAtScreen(screen, *c, PlacementOf(transform()->parent()));
}

void RectTransform::SetScreenPosition(Vector2 screen, const Canvas& canvas) {
    const Transform* parent = transform()->parent();
    if (parent != canvas.transform()) {  // deeper in the tree: the parent's placement needs the walk
        SetScreenPosition(screen);
        return;
    }
    // This is the placement PlacementOf would return for the canvas object, so both overloads
    // agree.
    PlaceAtScreen(screen, canvas, {Affine2D{}, canvas.rootRect()});
}

void RectTransform::PlaceAtScreen(Vector2 screen, const Canvas& c, const UIPlacement& parent) {
    Vector2 inParent = (c.canvasToScreen() * parent.toCanvas).Inverse().Point(screen);
    Vector2 pivotNow = PlaceIn(parent).toCanvas.Point({});
    Vector2 pivotInParent = parent.toCanvas.Inverse().Point(pivotNow);
    // Both points are in the parent's space, so their difference can be added directly: target 30
    // and pivot now at 10 turn an anchoredPosition of 5 into 25. The anchors' share cancels out,
    // and scale and rotation leave the pivot where it is.
    anchoredPosition += inParent - pivotInParent;
}

void RectTransform::Fields(FieldVisitor& v) {
    SR_FIELD(v, anchorMin);
    SR_FIELD(v, anchorMax);
    SR_FIELD(v, pivot);
    SR_FIELD(v, anchoredPosition);
    SR_FIELD(v, sizeDelta);
}

}  // namespace engine
