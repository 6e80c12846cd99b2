#include "game/hud/ConfirmBoosterPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/hud/MatchControls.h"
#include "game/services/AdsManager.h"

SR_REGISTER_COMPONENT(MyGame::UI::Panels::ConfirmBoosterPanel);

namespace MyGame::UI::Panels {

void ConfirmBoosterPanel::OnShown() {
    engine::Time::setTimeScale(0);
}

void ConfirmBoosterPanel::OnClosed() {
    engine::Time::setTimeScale(1);
}

void ConfirmBoosterPanel::OnWatchAdClick() {
    engine::Ref<ConfirmBoosterPanel> self(this);
    Managers::AdsManager::Instance()->ShowRewardedVideo(Placement, [self] {
        // The reward may arrive after the scene has gone (the advert outlives it): then there is
        // neither a match to apply it to nor a panel to close.
        if (!self) return;
        if (auto* logic = MatchLogic()) logic->UseBooster();
        self->Hide();
    });
}

}  // namespace MyGame::UI::Panels
