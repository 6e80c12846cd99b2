/*
 * Maps a value and a handle size, both 0..1, to the handle's anchors, and pointer positions back
 * to a value. OnPointerDown stores the grab offset that OnDrag subtracts, so a press has to come
 * before a drag. Pointer input goes through SetValue, which places the handle before it notifies
 * listeners.
 */
#include "engine/ui/UIScrollbar.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

SR_REGISTER_COMPONENT(engine::UIScrollbar);

namespace engine {

UIScrollbar::UIScrollbar(const UIScrollbar& o)
    : Component(o),
      UIPointerHandler(o),
      UILayoutElement(o),
      handle(o.handle),
      interactable(o.interactable),
      value_(o.value_),
      size_(o.size_) {}

void UIScrollbar::SetValue(float v) {
    v = Mathf::Clamp01(v);
    // Tiny differences end here without an event, which also stops listeners that write the same
    // value back.
    if (std::fabs(v - value_) < 1e-6f) return;
    value_ = v;
    ApplyLayout();
    onValueChanged(value_);
}

void UIScrollbar::SetValueWithoutNotify(float v) {
    value_ = Mathf::Clamp01(v);
    ApplyLayout();
}

void UIScrollbar::SetSize(float s) {
    size_ = Mathf::Clamp01(s);
    ApplyLayout();
}

void UIScrollbar::ApplyLayout() {
    value_ = Mathf::Clamp01(value_);  // loaded values may be anything
    size_ = Mathf::Clamp01(size_);
    RectTransform* h = handle;
    if (!h) return;
    // The handle travels over what its size leaves free: value 0.5 and size 0.2 give anchors 0.4
    // to 0.6.
    float start = value_ * (1 - size_);
    h->anchorMin = {start, 0};
    h->anchorMax = {start + size_, 1};
    h->sizeDelta = {};
    h->anchoredPosition = {};
}

float UIScrollbar::ValueForHandleCentre(float localX) const {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return value_;
    Rect r = rt->rect();
    float hw = r.width * size_, travel = r.width - hw;
    // A handle as wide as the bar has no travel, and dividing by it would fail.
    if (travel <= 0) return 0;
    // On a bar 100 wide starting at 0 with size 0.2, x 50 gives (50 - 10) / 80 = 0.5.
    return Mathf::Clamp01((localX - r.x - hw / 2) / travel);
}

void UIScrollbar::OnPointerDown(const PointerEventData& d) {
    auto* rt = GetComponent<RectTransform>();
    if (!interactable || !rt) return;
    Rect r = rt->rect();
    float x = rt->ScreenToLocal(d.position).x;
    float hw = r.width * size_;
    float centre = r.x + hw / 2 + value_ * (r.width - hw);
    if (std::fabs(x - centre) <= hw / 2) {
        grabOffset_ = x - centre;
    } else {
        grabOffset_ = 0;
        SetValue(ValueForHandleCentre(x));
    }
}

void UIScrollbar::OnDrag(const PointerEventData& d) {
    auto* rt = GetComponent<RectTransform>();
    if (!interactable || !rt) return;
    SetValue(ValueForHandleCentre(rt->ScreenToLocal(d.position).x - grabOffset_));
}

void UIScrollbar::Fields(FieldVisitor& v) {
    SR_FIELD(v, handle);
    SR_FIELD(v, interactable);
    SR_FIELD_NAMED(v, "value", value_);
    SR_FIELD_NAMED(v, "size", size_);
}

}  // namespace engine
