#pragma once
// Horizontal scrolling of a content rectangle wider than its viewport. The position is
// normalised: 0 shows the content's left end, 1 its right end. Dragging anywhere over the view
// moves the content with the pointer (clamped to its ends); an attached scroll bar follows the
// view and drives it. The content must be a child of the viewport; give the viewport a
// UIRectMask to clip it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayoutElement.h"
#include "engine/ui/UIPointerHandler.h"
#include "engine/ui/UIScrollbar.h"

namespace engine {

class UIScrollView final : public Component, public UIPointerHandler, public UILayoutElement {
  public:
    SR_COMPONENT(UIScrollView)

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // defaults to the view's own rectangle
    Ref<UIScrollbar> horizontalScrollbar;
    Event<float> onValueChanged;

    UIScrollView() = default;
    UIScrollView(const UIScrollView& o);

    float horizontalNormalizedPosition() const { return position_; }
    void SetHorizontalNormalizedPosition(float value);
    // How far the content reaches past the viewport, in canvas units (0 when it fits).
    float overflow() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ApplyLayout() override;
    void Fields(FieldVisitor& v) override;

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& d) override;
    void OnDrag(const PointerEventData& d) override;

  private:
    struct Span {
        float viewLeft = 0, viewWidth = 0, contentLeft = 0, contentWidth = 0;
    };
    bool Measure(Span& s) const;
    void PlaceContent();
    void SyncScrollbar();
    void FollowScrollbar();

    float position_ = 0;
    float dragStartX_ = 0, dragStartContentX_ = 0;
    Ref<UIScrollbar> followedBar_;
    Event<float>::Subscription scrollbarSub_;
};

}  // namespace engine
