#include "game/hud/BoostersPanel.h"

#include "game/core/ServiceLocator.h"
#include "game/hud/MatchLogic.h"
#include "game/hud/UIManager.h"

namespace MyGame::UI::Panels {

void BoostersPanel::OnBoosterButtonClick(int buttonIndex) {
    if (auto* logic = MatchLogic()) logic->SelectedBooster = buttonIndex;
    auto* ui = ServiceLocator::GetService<Managers::UIManager>(false);
    if (ui && ui->ConfirmBoosterPanel) ui->ConfirmBoosterPanel->SetOn(true);
}

}  // namespace MyGame::UI::Panels
