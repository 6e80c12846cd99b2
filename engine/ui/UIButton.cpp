/*
 * Turns pointer callbacks into a tint and a click event. Down, up, enter and exit change two
 * counters, state() derives the look from them and from interactable, and Refresh writes the
 * matching colour to the target graphic's tint. Refresh also runs in LateUpdate, so fields changed
 * directly show up without a setter call.
 */
#include "engine/ui/UIButton.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

SR_REGISTER_COMPONENT(engine::UIButton);

namespace engine {

// pressed_, hovered_ and onClick are left out, so a copy starts with no pointers counted and
// without the source's listeners.
UIButton::UIButton(const UIButton& o)
    : Component(o),
      UIPointerHandler(o),
      interactable(o.interactable),
      normalColor(o.normalColor),
      highlightedColor(o.highlightedColor),
      pressedColor(o.pressedColor),
      disabledColor(o.disabledColor),
      targetGraphic(o.targetGraphic) {}

void UIButton::Awake() {
    Refresh();
}

void UIButton::OnDisable() {
    pressed_ = hovered_ = 0;
    Refresh();
}

void UIButton::SetInteractable(bool value) {
    interactable = value;
    // hovered_ stays, so a button switched back on under a resting pointer goes straight to
    // Highlighted.
    if (!value) pressed_ = 0;
    Refresh();
}

UIButton::State UIButton::state() const {
    if (!interactable) return State::Disabled;
    if (pressed_ > 0 && hovered_ > 0) return State::Pressed;
    if (hovered_ > 0) return State::Highlighted;
    return State::Normal;
}

void UIButton::Refresh() {
    if (!targetGraphic) targetGraphic = GetComponent<UIGraphic>();  // the image may be added after the button
    UIGraphic* g = targetGraphic;
    if (!g) return;
    switch (state()) {
        case State::Normal:
            g->tint = normalColor;
            break;
        case State::Highlighted:
            g->tint = highlightedColor;
            break;
        case State::Pressed:
            g->tint = pressedColor;
            break;
        case State::Disabled:
            g->tint = disabledColor;
            break;
    }
}

void UIButton::Click() {
    if (interactable && isActiveAndEnabled()) onClick();
}

void UIButton::OnPointerDown(const PointerEventData&) {
    if (!interactable) return;
    ++pressed_;
    Refresh();
}
void UIButton::OnPointerUp(const PointerEventData&) {
    // An up can follow a reset to 0 or a press ignored while disabled; from -1 the next press
    // would reach just 0 and not show.
    pressed_ = std::max(0, pressed_ - 1);
    Refresh();
}
void UIButton::OnPointerClick(const PointerEventData&) {
    Click();
}
void UIButton::OnPointerEnter(const PointerEventData&) {
    ++hovered_;
    Refresh();
}
void UIButton::OnPointerExit(const PointerEventData&) {
    hovered_ = std::max(0, hovered_ - 1);
    Refresh();
}

void UIButton::Fields(FieldVisitor& v) {
    SR_FIELD(v, interactable);
    SR_FIELD(v, normalColor);
    SR_FIELD(v, highlightedColor);
    SR_FIELD(v, pressedColor);
    SR_FIELD(v, disabledColor);
    SR_FIELD(v, targetGraphic);
}

}  // namespace engine
