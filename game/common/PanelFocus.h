#pragma once
// Keys and pads on a screen of panels (the consent question, a match's pause menu and result),
// as on the menus: the first key shows a gold halo behind the front panel's first button; Tab,
// Shift+Tab, the arrows or the d-pad move it through that panel's buttons (round and round),
// Enter, Space or A presses the one it is on. A key that finds the halo hidden only shows it, so
// a stray Enter never presses anything unseen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Key.h"
#include "engine/ui/RectTransform.h"

namespace MyGame::UI {

class PanelFocus : public engine::Component {
  public:
    SR_COMPONENT(PanelFocus)

    // The panels that can take the focus, the one drawn in front first; the first shown wins.
    std::vector<engine::Ref<engine::GameObject>> panels;
    // Drawn behind the focused button, `margin` canvas units larger all round.
    engine::Ref<engine::RectTransform> halo;
    float margin = 10;
    // Space presses too, unless it has a job of its own on that screen (a fighter's super hit).
    bool spacePresses = true;

    engine::GameObject* focused() const { return focused_.get(); }
    bool visible() const { return visible_; }

    // A gold ring (a plate of `inside` on a gold one) under `parent`, switched off, for `halo`.
    static engine::RectTransform* BuildHalo(engine::Transform* parent, engine::Color inside, float width,
                                            float cornerRadius);

    // Whether that button went down on any gamepad this frame.
    static bool AnyPadDown(engine::GamepadButton b);

    void Step(int by);  // +1 the next button, -1 the one before
    void Submit();

    void Update() override;
    void LateUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::GameObject* FrontPanel() const;
    void Collect(engine::GameObject* panel);

    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::GameObject> focused_;
    bool visible_ = false;
    std::vector<engine::GameObject*> buttons_;  // reused every frame
};

}  // namespace MyGame::UI
