#pragma once
// A pressable control: raises onClick when a pointer is pressed and released on it while it is
// interactable. Tints its target graphic by state (normal, hovered, pressed, disabled).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {

class UIButton final : public Component, public UIPointerHandler {
  public:
    SR_COMPONENT(UIButton)

    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<UIGraphic> targetGraphic;  // defaults to the graphic on the same object
    Event<> onClick;

    UIButton() = default;
    UIButton(const UIButton& o);

    void SetInteractable(bool value);
    State state() const;
    // Raises onClick as a pointer click would (keyboard shortcuts, tests).
    void Click();

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDisable() override;
    void LateUpdate() override { Refresh(); }
    void Fields(FieldVisitor& v) override;

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;

  private:
    void Refresh();
    int pressed_ = 0;
    int hovered_ = 0;
};

}  // namespace engine
