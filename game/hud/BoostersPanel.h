#pragma once
// The booster buttons of a campaign fight: a press chooses the booster and opens the
// confirmation, where an advert pays for it.
#include "game/hud/UIPanel.h"

namespace MyGame::UI::Panels {

class BoostersPanel : public UIPanel {
  public:
    SR_COMPONENT(BoostersPanel)

    // buttonIndex is a booster type: Health 0, Shield 1, Arrows 2.
    void OnBoosterButtonClick(int buttonIndex);
};

}  // namespace MyGame::UI::Panels
