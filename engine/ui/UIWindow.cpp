/*
 * Moves one progress value between 0 and 1 and derives scale and opacity from it. SetOn starts or
 * reverses the movement and enters the window in UIRegistry's transitions; Advance steps it.
 * Finish settles the state, whether it was reached by steps or at once.
 */
#include "engine/ui/UIWindow.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIRegistry.h"

SR_REGISTER_COMPONENT(engine::UIWindow);

namespace engine {

// Takes the settings alone: a copy starts at rest and without listeners.
UIWindow::UIWindow(const UIWindow& o)
    : Component(o), transitionTime(o.transitionTime), hiddenScale(o.hiddenScale), animate(o.animate) {}

UIWindow::~UIWindow() {
    UIRegistry::transitions().Remove(this);
}

void UIWindow::OnDestroy() {
    // A window destroyed midway raises neither Shown nor Hidden.
    UIRegistry::transitions().Remove(this);
}

bool UIWindow::IsOn() const {
    if (transitioning_) return targetOn_;
    return gameObject() && gameObject()->activeSelf();
}

UICanvasGroup* UIWindow::Group() {
    auto* g = GetComponent<UICanvasGroup>();
    return g ? g : gameObject()->AddComponent<UICanvasGroup>();
}

void UIWindow::SetOn(bool on, bool animated) {
    if (IsOn() == on) return;
    // A reversal keeps progress_ and baseScale_: reading the scale midway would take a shrunken
    // one as the base.
    if (!transitioning_) {
        // From rest: the window's own scale is the one it returns to.
        baseScale_ = transform()->localScale();
        progress_ = on ? 0.0f : 1.0f;
    }
    targetOn_ = on;
    if (on && !gameObject()->activeSelf()) gameObject()->SetActive(true);
    if (on) Opening();
    if (!animated || transitionTime <= 0) {
        Finish();
        return;
    }
    transitioning_ = true;
    UIRegistry::transitions().Add(this);
    Apply();
}

void UIWindow::Advance(float dt) {
    if (!transitioning_) return;
    float step = dt / transitionTime;
    progress_ = targetOn_ ? std::min(1.0f, progress_ + step) : std::max(0.0f, progress_ - step);
    // The exact comparison holds because min and max return the bound itself. With transitionTime
    // 0.25 and dt 0.05 a step is 0.2.
    if (progress_ == (targetOn_ ? 1.0f : 0.0f)) {
        Finish();
        return;
    }
    Apply();
}

void UIWindow::Apply() {
    // At progress 0.5, e is 0.75 and, with hiddenScale 0.8, s is 0.95.
    float e = 1.0f - (1.0f - progress_) * (1.0f - progress_);  // ease out
    float s = Mathf::LerpUnclamped(hiddenScale, 1.0f, e);
    transform()->setLocalScale({baseScale_.x * s, baseScale_.y * s, baseScale_.z});
    UICanvasGroup* g = Group();
    g->alpha = e;
    g->blocksRaycasts = targetOn_;  // a closing window lets presses through
}

void UIWindow::Finish() {
    bool wasTransitioning = transitioning_;
    // The state settles before the events below, so a handler that calls SetOn starts from rest.
    transitioning_ = false;
    UIRegistry::transitions().Remove(this);
    progress_ = targetOn_ ? 1.0f : 0.0f;
    if (wasTransitioning) {
        // Restored after hiding too, so a later show without animation has its full size and
        // opacity.
        transform()->setLocalScale(baseScale_);
        UICanvasGroup* g = Group();
        g->alpha = 1;
        g->blocksRaycasts = true;
    }
    if (targetOn_) {
        Shown();
    } else {
        gameObject()->SetActive(false);
        Hidden();
    }
}

void UIWindow::Fields(FieldVisitor& v) {
    SR_FIELD(v, transitionTime);
    SR_FIELD(v, hiddenScale);
    SR_FIELD(v, animate);
}

}  // namespace engine
