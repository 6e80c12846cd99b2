/*
 * Passes the counter's start and end on to the match logic when there is one; the end hides the
 * panel either way.
 */
#include "game/hud/CounterPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "game/hud/MatchControls.h"

SR_REGISTER_COMPONENT(MyGame::UI::Panels::CounterPanel);

namespace MyGame::UI::Panels {

void CounterPanel::OnCountStart() {
    if (auto* logic = MatchLogic()) logic->OnCountStart();
}

void CounterPanel::OnCountEnd() {
    if (auto* logic = MatchLogic()) logic->OnCountEnd();
    Hide();
}

}  // namespace MyGame::UI::Panels
