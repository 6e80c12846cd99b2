#pragma once
// Asks whether to watch an advert for the chosen booster. The fight stands still while it is
// open; the booster is applied only once the advert has earned its reward, and the panel then
// closes. An advert that is not ready, fails or is closed early leaves the panel open.
#include "game/hud/UIPanel.h"

namespace MyGame::UI::Panels {

class ConfirmBoosterPanel : public UIPanel {
  public:
    SR_COMPONENT(ConfirmBoosterPanel)

    static constexpr const char* Placement = "booster";

    // Bound to the window's Shown and Hidden events.
    void OnShown();
    void OnClosed();
    // Bound to the watch-advert button.
    void OnWatchAdClick();
};

}  // namespace MyGame::UI::Panels
