#include "game/hud/KillsCounterPanel.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

SR_REGISTER_COMPONENT(MyGame::UI::Panels::KillsCounterPanel);

namespace MyGame::UI::Panels {

void KillsCounterPanel::Awake() {
    window_ = GetComponent<engine::UIWindow>();
    if (!written_) SetCounterValue(0);
}

engine::UIWindow* KillsCounterPanel::Window() {
    if (!window_) window_ = GetComponent<engine::UIWindow>();
    return window_.get();
}

void KillsCounterPanel::Show() {
    if (auto* w = Window()) w->SetOn(true);
}

void KillsCounterPanel::Hide() {
    if (auto* w = Window()) w->SetOn(false);
}

std::string KillsCounterPanel::Format(int value) {
    return "KILLS: " + std::to_string(std::max(0, value));
}

void KillsCounterPanel::SetCounterValue(int value) {
    written_ = true;
    if (CounterText) CounterText->text = Format(value);
}

}  // namespace MyGame::UI::Panels
