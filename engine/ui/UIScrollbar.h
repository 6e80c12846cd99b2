#pragma once
// A horizontal scroll bar: `value` 0..1 moves the handle from the left end to the right end of
// the bar, `size` 0..1 is the handle's share of the bar. Pressing the bar jumps the handle's
// centre to the pointer; dragging moves it (keeping the grab point when grabbed on the handle).
// The handle must be a child of the bar.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayoutElement.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {

class UIScrollbar final : public Component, public UIPointerHandler, public UILayoutElement {
  public:
    SR_COMPONENT(UIScrollbar)

    Ref<RectTransform> handle;
    bool interactable = true;
    Event<float> onValueChanged;

    UIScrollbar() = default;
    UIScrollbar(const UIScrollbar& o);

    float value() const { return value_; }
    void SetValue(float v);  // raises onValueChanged when it changes
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);

    // The value that puts the handle's centre at local x of the bar.
    float ValueForHandleCentre(float localX) const;

    void Awake() override { ApplyLayout(); }
    void ApplyLayout() override;
    void Fields(FieldVisitor& v) override;

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& d) override;
    void OnDrag(const PointerEventData& d) override;

  private:
    float value_ = 0;
    float size_ = 0.2f;
    float grabOffset_ = 0;
};

}  // namespace engine
