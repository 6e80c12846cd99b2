/*
 * Finds the graphics under a screen point by searching in the reverse of drawing order, so the
 * first hit is the topmost. WalkAll takes the sorted canvases from the last to the first, and Walk
 * descends each tree and hands its hits to a visitor. The visitor's return value steers the
 * search: RaycastAll returns true to collect everything, RaycastTop returns false to stop at once.
 * SortedCanvases refills one static vector, so its result holds only until the next call, and a
 * raycast makes such a call.
 */
#include "engine/ui/UIRaycaster.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UINodeParts.h"
#include "engine/ui/UIRectMask.h"
#include "engine/ui/UIRegistry.h"

namespace engine {
namespace {

// A determinant this close to zero means the matrix flattens the plane and has no usable inverse.
bool Degenerate(const Affine2D& m) {
    return std::fabs(m.a * m.d - m.b * m.c) < 1e-12f;
}

// Visits hits under `point` topmost first; `visit` returns false to stop. Returns false once stopped.
template <class F>
bool Walk(Transform* t, const UINodeParts& parts, const UIPlacement& placement,
          const Affine2D& canvasToScreen, Vector2 point, F& visit) {
    GameObject* o = t->gameObject();
    // Drops the whole subtree, so a group further down cannot make its own elements hittable
    // again.
    if (parts.group && !parts.group->blocksRaycasts) return true;
    Affine2D toScreen = canvasToScreen * placement.toCanvas;
    if (Degenerate(toScreen)) return true;  // scaled to nothing: nothing to hit
    Vector2 local = toScreen.Inverse().Point(point);

    // The mask limits descendants only; graphics on the masked object itself are still tested
    // below.
    bool childrenReachable = !parts.mask || placement.rect.Contains(local);
    if (childrenReachable) {
        const auto& children = t->children();
        for (size_t i = children.size(); i-- > 0;) {
            Transform* child = children[i];
            GameObject* co = child->gameObject();
            if (!co->activeSelf() || co->isDestroyPending()) continue;
            UINodeParts cp = UINodeParts::Of(co);
            if (cp.isCanvas) continue;  // drawn and hit as a canvas of its own
            // A child without a RectTransform takes over its parent's placement unchanged.
            UIPlacement pl = cp.rect ? cp.rect->PlaceIn(placement) : placement;
            if (!Walk(child, cp, pl, canvasToScreen, point, visit)) return false;
        }
    }
    // The object's own graphics lie beneath its children, so they are tried after them, last
    // component first.
    const auto& comps = o->components();
    for (size_t i = comps.size(); i-- > 0;) {
        UIGraphic* g = AsGraphic(comps[i].get());
        if (!g || !g->enabled() || !g->raycastTarget) continue;
        if (g->HitTest(local, placement.rect) && !visit(UIRaycastHit{g, local})) return false;
    }
    return true;
}

template <class F>
void WalkAll(Vector2 point, F& visit) {
    const auto& canvases = UIRaycaster::SortedCanvases();
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* c = canvases[i];
        Transform* root = c->transform();
        if (!Walk(root, UINodeParts::Of(root->gameObject()), RectTransform::PlacementOf(root),
                  c->canvasToScreen(), point, visit))
            return;
    }
}

}  // namespace

bool UIRaycaster::DrawsBefore(const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->registrationSerial() < b->registrationSerial();
}

const std::vector<Canvas*>& UIRaycaster::SortedCanvases() {
    static std::vector<Canvas*> sorted;
    sorted.clear();
    for (Canvas* c : UIRegistry::canvases().items())
        if (c && c->isActiveAndEnabled()) sorted.push_back(c);
    // Insertion sort: few canvases, stable, no allocation.
    for (size_t i = 1; i < sorted.size(); ++i) {
        Canvas* c = sorted[i];
        size_t j = i;
        // Sorting orders 2, 0, 1 become 0, 2, 1 and then 0, 1, 2.
        while (j > 0 && DrawsBefore(c, sorted[j - 1])) {
            sorted[j] = sorted[j - 1];
            --j;
        }
        sorted[j] = c;
    }
    return sorted;
}

void UIRaycaster::RaycastAll(Vector2 screenPoint, std::vector<UIRaycastHit>& out) {
    out.clear();
    auto visit = [&out](const UIRaycastHit& h) {
        out.push_back(h);
        return true;
    };
    WalkAll(screenPoint, visit);
}

UIRaycastHit UIRaycaster::RaycastTop(Vector2 screenPoint) {
    UIRaycastHit top;
    auto visit = [&top](const UIRaycastHit& h) {
        top = h;
        return false;
    };
    WalkAll(screenPoint, visit);
    return top;
}

}  // namespace engine
