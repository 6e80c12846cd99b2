/*
 * Lines children up in a row with two passes over the same filtered list: the first adds up
 * widths, the second places each child at a running x. The total has to be known first because
 * both the optional resize and the alignment depend on it. AlignmentFactors also serves
 * GridLayout.
 */
#include "engine/ui/HorizontalLayout.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

SR_REGISTER_COMPONENT(engine::HorizontalLayout);

namespace engine {

// Reads the enum value as a cell of a 3 by 3 table, row by row: 5 is column 2, row 1, giving (1,
// 0.5).
Vector2 AlignmentFactors(TextAnchor a) {
    int i = static_cast<int>(a);
    if (i < 0 || i > 8) i = 0;  // data files may hold anything: top-left
    return {0.5f * static_cast<float>(i % 3), 0.5f * static_cast<float>(i / 3)};
}

namespace {
// Pins a child's top-left-anchored rectangle at (x, y) measured from the parent's top-left.
void PlaceTopLeft(RectTransform* c, Vector2 size, float x, float yDown) {
    c->anchorMin = {0, 1};
    c->anchorMax = {0, 1};
    c->sizeDelta = size;
    c->anchoredPosition = {x + size.x * c->pivot.x, -(yDown + size.y * (1 - c->pivot.y))};
}
}  // namespace

void HorizontalLayout::ApplyLayout() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    UIPlacement own = self->placement();
    float total = padding.left + padding.right;
    int n = 0;
    for (Transform* t : transform()->children()) {
        GameObject* o = t->gameObject();
        auto* c = o->activeSelf() ? o->GetComponent<RectTransform>() : nullptr;
        if (!c) continue;
        total += c->PlaceIn(own).rect.width + (n > 0 ? spacing : 0);
        ++n;
    }
    if (resizeToContent) {
        self->SetSize({total, own.rect.height});
        own = self->placement();
    }
    Vector2 f = AlignmentFactors(childAlignment);
    // The total already includes both paddings, so only truly free space is shared out: width 400
    // with a total of 250, centred, shifts the row by 75.
    float x = padding.left + (own.rect.width - total) * f.x;
    float innerH = own.rect.height - padding.top - padding.bottom;
    for (Transform* t : transform()->children()) {
        GameObject* o = t->gameObject();
        auto* c = o->activeSelf() ? o->GetComponent<RectTransform>() : nullptr;
        if (!c) continue;
        // Measured again because the resize may have changed the parent, and before PlaceTopLeft
        // overwrites the anchors and size it is measured from.
        Rect r = c->PlaceIn(own).rect;
        Vector2 size{r.width, r.height};
        PlaceTopLeft(c, size, x, padding.top + (innerH - size.y) * f.y);
        x += size.x + spacing;
    }
}

void HorizontalLayout::Fields(FieldVisitor& v) {
    SR_FIELD(v, padding);
    SR_FIELD(v, spacing);
    SR_FIELD(v, childAlignment);
    SR_FIELD(v, resizeToContent);
}

}  // namespace engine
