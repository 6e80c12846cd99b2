#pragma once
// Keyboard and gamepad in the menus: a visible frame around the control in focus, the arrows
// or the d-pad (or a flick of the left stick) move it to the nearest control that way, Enter or
// A presses it, Escape or B goes back one window. The focus stays hidden until a key or a pad
// is used, and starts again on each window's first control when the window changes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace MyGame {

class MainMenu;

namespace UI {

class MenuFocus : public engine::Component {
  public:
    SR_COMPONENT(MenuFocus)

    enum class Move { None, Left, Right, Up, Down };

    engine::Ref<MainMenu> menu;
    // Four bars around the focused control, drawn over everything else of the canvas.
    engine::Ref<engine::RectTransform> frame;
    float frameMargin = 10;  // canvas units outside the control

    engine::GameObject* focused() const { return focused_.get(); }
    bool visible() const { return visible_; }

    // What the keys and pads do, for callers that have the intent already (tests, other input).
    void Navigate(Move move);
    void Submit();
    void Back();

    void Update() override;
    void LateUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::GameObject* Scope() const;
    void Collect(engine::GameObject* scope);
    void EnsureFocus(engine::GameObject* scope);
    static bool Usable(engine::GameObject* o);
    Move ReadMove();

    engine::Ref<engine::GameObject> focused_;
    engine::Ref<engine::GameObject> scope_;
    bool visible_ = false;
    bool chosen_ = false;  // the player moved the focus in this window
    bool stickHeld_[4] = {};
    std::vector<engine::GameObject*> candidates_;  // reused every frame
};

}  // namespace UI
}  // namespace MyGame
