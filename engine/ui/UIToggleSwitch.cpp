/*
 * Keeps one boolean and paints it as a background colour and a knob position. Clicks go through
 * Toggle to SetIsOn, which stores, paints and then notifies. LateUpdate repaints, so a colour or
 * anchor set from elsewhere lasts only until then.
 */
#include "engine/ui/UIToggleSwitch.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

SR_REGISTER_COMPONENT(engine::UIToggleSwitch);

namespace engine {

// onValueChanged is left out, so a copy starts without listeners.
UIToggleSwitch::UIToggleSwitch(const UIToggleSwitch& o)
    : Component(o),
      UIPointerHandler(o),
      interactable(o.interactable),
      onColor(o.onColor),
      offColor(o.offColor),
      background(o.background),
      knob(o.knob),
      isOn_(o.isOn_) {}

void UIToggleSwitch::Awake() {
    Apply();
}

void UIToggleSwitch::SetIsOn(bool value) {
    if (value == isOn_) return;
    isOn_ = value;
    Apply();
    // Raised last, so a listener that reads isOn() sees the new value.
    onValueChanged(value);
}

void UIToggleSwitch::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    Apply();
}

void UIToggleSwitch::OnPointerClick(const PointerEventData&) {
    if (interactable) Toggle();
}

void UIToggleSwitch::Apply() {
    if (!background) background = GetComponent<UIImage>();  // the image may be added after the switch
    if (UIImage* bg = background) bg->color = isOn_ ? onColor : offColor;
    if (RectTransform* k = knob) {
        float x = isOn_ ? 1.0f : 0.0f;
        // Anchors and pivot share x: at 1 the knob's right edge meets its parent's right edge, at
        // 0 the left edges meet.
        k->anchorMin = {x, 0.5f};
        k->anchorMax = {x, 0.5f};
        k->pivot = {x, 0.5f};
        k->anchoredPosition = {};
    }
}

void UIToggleSwitch::Fields(FieldVisitor& v) {
    SR_FIELD_NAMED(v, "isOn", isOn_);
    SR_FIELD(v, interactable);
    SR_FIELD(v, onColor);
    SR_FIELD(v, offColor);
    SR_FIELD(v, background);
    SR_FIELD(v, knob);
}

}  // namespace engine
