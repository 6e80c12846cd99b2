#pragma once
// An on/off switch: a click flips isOn and raises onValueChanged with the new value. The
// background takes onColor/offColor and the knob sits at the right end when on, the left when off.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {

class UIToggleSwitch final : public Component, public UIPointerHandler {
  public:
    SR_COMPONENT(UIToggleSwitch)

    bool interactable = true;
    Color onColor{0.30f, 0.78f, 0.40f, 1};
    Color offColor{0.55f, 0.55f, 0.58f, 1};
    Ref<UIImage> background;  // defaults to the image on the same object
    Ref<RectTransform> knob;
    Event<bool> onValueChanged;

    UIToggleSwitch() = default;
    UIToggleSwitch(const UIToggleSwitch& o);

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool value);
    // Shows a stored setting without reporting it as a change.
    void SetIsOnWithoutNotify(bool value);
    void Toggle() { SetIsOn(!isOn_); }

    void Awake() override;
    void LateUpdate() override { Apply(); }
    void Fields(FieldVisitor& v) override;
    void OnPointerClick(const PointerEventData&) override;

  private:
    void Apply();
    bool isOn_ = false;
};

}  // namespace engine
