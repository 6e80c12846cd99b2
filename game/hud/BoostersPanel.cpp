/*
 * Hands the pressed button's index to the match logic before switching on the confirmation panel,
 * so the choice is already made when it opens. Whichever of the two is absent is skipped.
 */
#include "game/hud/BoostersPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/ServiceLocator.h"
#include "game/hud/MatchControls.h"
#include "game/hud/UIManager.h"

SR_REGISTER_COMPONENT(MyGame::UI::Panels::BoostersPanel);

namespace MyGame::UI::Panels {

void BoostersPanel::OnBoosterButtonClick(int buttonIndex) {
    if (auto* logic = MatchLogic()) logic->SelectBooster(buttonIndex);
    auto* ui = ServiceLocator::GetService<Managers::UIManager>(false);
    if (ui && ui->ConfirmBoosterPanel) ui->ConfirmBoosterPanel->SetOn(true);
}

}  // namespace MyGame::UI::Panels
