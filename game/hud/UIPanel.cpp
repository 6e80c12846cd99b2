#include "game/hud/UIPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

SR_REGISTER_COMPONENT(MyGame::UI::Panels::UIPanel);

namespace MyGame::UI::Panels {

void UIPanel::Awake() {
    window_ = GetComponent<engine::UIWindow>();
}

engine::UIWindow* UIPanel::Window() {
    // A panel shown before its object ever woke (built inactive) finds its window on demand.
    if (!window_) window_ = GetComponent<engine::UIWindow>();
    return window_.get();
}

void UIPanel::Show() {
    if (auto* w = Window()) w->SetOn(true);
}

void UIPanel::Hide() {
    if (auto* w = Window()) w->SetOn(false);
}

}  // namespace MyGame::UI::Panels
