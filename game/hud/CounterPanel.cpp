#include "game/hud/CounterPanel.h"

#include "game/hud/MatchLogic.h"

namespace MyGame::UI::Panels {

void CounterPanel::OnCountStart() {
    if (auto* logic = MatchLogic()) logic->OnCountStart();
}

void CounterPanel::OnCountEnd() {
    if (auto* logic = MatchLogic()) logic->OnCountEnd();
    Hide();
}

}  // namespace MyGame::UI::Panels
