#pragma once
// A window that is switched on (shown) and off (hidden). Switching plays a short transition
// (scale up from hiddenScale and fade in; the reverse when hiding) in unscaled time, so menus
// still move while the game is paused; Shown / Hidden are raised when the transition completes
// (at once without animation). Switching to the state the window already has (or is heading
// to) does nothing: no transition, no event. Switching back during a transition reverses it
// from where it is. While hidden the window's object is inactive.
//
// Transitions are advanced by the UISystem.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class UICanvasGroup;

class UIWindow final : public Component {
  public:
    SR_COMPONENT(UIWindow)

    float transitionTime = 0.25f;  // seconds, unscaled
    float hiddenScale = 0.8f;
    bool animate = true;
    // Raised when the window is switched on, before its transition: content that depends on
    // the moment (a caption, which controls show) is set before anything of it is drawn.
    Event<> Opening;
    Event<> Shown;
    Event<> Hidden;

    UIWindow() = default;
    UIWindow(const UIWindow& o);
    ~UIWindow() override;

    // The state the window is in, or heading to during a transition.
    bool IsOn() const;
    void SetOn(bool on) { SetOn(on, animate); }
    void SetOn(bool on, bool animated);
    void Toggle() { SetOn(!IsOn()); }
    void Show() { SetOn(true); }
    void Hide() { SetOn(false); }

    bool transitioning() const { return transitioning_; }
    float progress() const { return progress_; }  // 0 hidden .. 1 shown
    void Advance(float unscaledDt);

    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;

  private:
    void Apply();
    void Finish();
    UICanvasGroup* Group();

    bool transitioning_ = false;
    bool targetOn_ = false;
    float progress_ = 1;
    Vector3 baseScale_{1, 1, 1};
};

}  // namespace engine
