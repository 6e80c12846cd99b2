#pragma once
// The rate prompt: star buttons choose a rating, the confirm button opens the store page for a
// good rating (minStarsToOpenURL or more) and closes the prompt in every case. The game stands
// still while the prompt is open.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "game/hud/UIPanel.h"

namespace MyGame::UI::Panels {

class RateGamePanel : public UIPanel {
  public:
    SR_COMPONENT(RateGamePanel)

    engine::Ref<engine::RectTransform> starsPanel;
    engine::Ref<engine::UIButton> rateGameButton;
    std::string url;
    int minStarsToOpenURL = 3;
    std::vector<engine::Ref<engine::UIButton>> buttons;  // collected from starsPanel at start
    int selectedStars = 0;

    // How the store page is opened; the default hands it to the platform's browser.
    std::function<void(std::string_view)> openUrl;

    // Bound to the star buttons (1 for the first star, ...).
    void SetStars(int stars);
    // Bound to rateGameButton.
    void RateGame();
    // Bound to the window's Shown and Hidden events.
    void OnShown();
    void OnHidden();

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    std::vector<engine::UIGraphic*> parts_;
};

}  // namespace MyGame::UI::Panels
