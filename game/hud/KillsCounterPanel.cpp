/*
 * Writes the survival kill count and switches its window. Format builds the line anew on each
 * call, so a language change shows with the next count written.
 */
#include "game/hud/KillsCounterPanel.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/localisation_audio/LocalizationManager.h"

SR_REGISTER_COMPONENT(MyGame::UI::Panels::KillsCounterPanel);

namespace MyGame::UI::Panels {

void KillsCounterPanel::Awake() {
    window_ = GetComponent<engine::UIWindow>();
    if (!written_) SetCounterValue(0);
}

engine::UIWindow* KillsCounterPanel::Window() {
    // Show may come before Awake, so the window is looked up on demand.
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
    const auto* words = Managers::LocalizationManager::Instance();
    const auto word = words ? words->GetWord("match_kills") : std::nullopt;
    return (word ? *word : std::string("KILLS")) + ": " + std::to_string(std::max(0, value));
}

void KillsCounterPanel::SetCounterValue(int value) {
    // Set even when no text is bound, so a later Awake does not reset the count to 0.
    written_ = true;
    if (CounterText) CounterText->text = Format(value);
}

}  // namespace MyGame::UI::Panels
