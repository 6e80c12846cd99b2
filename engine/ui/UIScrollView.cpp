/*
 * Keeps a normalised scroll position and converts it to the content's horizontal offset, and back
 * again during a drag. Measure brings both rectangles into viewport space, then PlaceContent and
 * SyncScrollbar push the position out to the content and the bar. The bar's changes return through
 * the subscription made in FollowScrollbar; the view answers with SetValueWithoutNotify, so the
 * two do not keep triggering each other.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

SR_REGISTER_COMPONENT(engine::UIScrollView);

namespace engine {

// The subscription is not copied: its callback captures the source's `this`, so a copy has to
// subscribe for itself once enabled. Drag state and onValueChanged also start fresh.
UIScrollView::UIScrollView(const UIScrollView& o)
    : Component(o),
      UIPointerHandler(o),
      UILayoutElement(o),
      content(o.content),
      viewport(o.viewport),
      horizontalScrollbar(o.horizontalScrollbar),
      position_(o.position_) {}

void UIScrollView::Awake() {
    if (!viewport) viewport = GetComponent<RectTransform>();
}

void UIScrollView::OnEnable() {
    FollowScrollbar();
}

void UIScrollView::OnDisable() {
    scrollbarSub_.Reset();
    followedBar_ = nullptr;
}

void UIScrollView::FollowScrollbar() {
    // The bar may be assigned or swapped after the view was enabled (interfaces built in code).
    UIScrollbar* bar = horizontalScrollbar;
    // Runs on every layout pass while enabled, so it leaves early when the same bar is still
    // subscribed, or when there is no bar and none was followed.
    if (bar == followedBar_.get() && (scrollbarSub_.active() || !bar)) return;
    scrollbarSub_.Reset();
    followedBar_ = bar;
    if (bar)
        scrollbarSub_ =
            bar->onValueChanged.SubscribeScoped([this](float v) { SetHorizontalNormalizedPosition(v); });
}

bool UIScrollView::Measure(Span& s) const {
    RectTransform* c = content;
    RectTransform* vp = viewport;
    if (!c || !vp) return false;
    Rect vr = vp->rect();
    UIPlacement local = c->PlaceIn({Affine2D{}, vr});  // content in viewport space
    s.viewLeft = vr.x;
    s.viewWidth = vr.width;
    s.contentLeft = local.toCanvas.tx + local.rect.x * local.toCanvas.a;
    s.contentWidth = local.rect.width * local.toCanvas.a;
    return true;
}

float UIScrollView::overflow() const {
    Span s;
    return Measure(s) ? std::max(0.0f, s.contentWidth - s.viewWidth) : 0.0f;
}

void UIScrollView::PlaceContent() {
    Span s;
    if (!Measure(s)) return;
    float over = std::max(0.0f, s.contentWidth - s.viewWidth);
    float wantedLeft = s.viewLeft - position_ * over;
    // Shifts by the difference instead of assigning, so the content's anchors and pivot need not
    // be known. With a view of 300 at 0, a content of 1000 and position 0.5, the left edge is
    // wanted at -350.
    content->anchoredPosition.x += wantedLeft - s.contentLeft;
}

void UIScrollView::SyncScrollbar() {
    UIScrollbar* bar = horizontalScrollbar;
    if (!bar) return;
    Span s;
    if (Measure(s) && s.contentWidth > 0) bar->SetSize(std::min(1.0f, s.viewWidth / s.contentWidth));
    bar->SetValueWithoutNotify(position_);
}

void UIScrollView::SetHorizontalNormalizedPosition(float value) {
    value = Mathf::Clamp01(value);
    bool changed = std::fabs(value - position_) > 1e-6f;
    position_ = value;
    // Needed even when the position is unchanged: OnDrag may have moved the content past an end,
    // and this puts it back.
    PlaceContent();
    SyncScrollbar();
    if (changed) onValueChanged(position_);
}

// Derives the content's place from position_ again, so an x written to the content elsewhere lasts
// only until the next pass. No change event is raised here.
void UIScrollView::ApplyLayout() {
    if (isActiveAndEnabled()) FollowScrollbar();
    PlaceContent();
    SyncScrollbar();
}

void UIScrollView::OnBeginDrag(const PointerEventData& d) {
    RectTransform* c = content;
    RectTransform* vp = viewport;
    if (!c || !vp) return;
    // Measured from the press so the content moves with the finger from its first pixel.
    dragStartX_ = vp->ScreenToLocal(d.pressPosition).x;
    dragStartContentX_ = c->anchoredPosition.x;
}

void UIScrollView::OnDrag(const PointerEventData& d) {
    RectTransform* c = content;
    RectTransform* vp = viewport;
    if (!c || !vp) return;
    float dx = vp->ScreenToLocal(d.position).x - dragStartX_;
    // Moves the content unclamped first, then reads the position off the result. A left edge at
    // -175 with 700 of overflow gives 0.25.
    c->anchoredPosition.x = dragStartContentX_ + dx;
    Span s;
    Measure(s);
    float over = std::max(0.0f, s.contentWidth - s.viewWidth);
    SetHorizontalNormalizedPosition(over > 0 ? (s.viewLeft - s.contentLeft) / over : 0.0f);
}

void UIScrollView::Fields(FieldVisitor& v) {
    SR_FIELD(v, content);
    SR_FIELD(v, viewport);
    SR_FIELD(v, horizontalScrollbar);
    SR_FIELD_NAMED(v, "horizontalNormalizedPosition", position_);
}

}  // namespace engine
