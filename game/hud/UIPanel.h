#pragma once
// Base of the interface panels that live in a toggleable window: Show switches the window on,
// Hide switches it off. The window is the one on the panel's own object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIWindow.h"

namespace MyGame::UI::Panels {

class UIPanel : public engine::Component {
  public:
    SR_COMPONENT(UIPanel)

    void Show();
    void Hide();
    engine::UIWindow* window() const { return window_.get(); }

    void Awake() override;

  protected:
    engine::UIWindow* Window();

  private:
    engine::Ref<engine::UIWindow> window_;
};

}  // namespace MyGame::UI::Panels
