#pragma once
// The advert screen drawn over everything: a dark backdrop that takes every press, a card with
// our own title and the countdown, and a close button that turns into "Collect" once the advert
// has run to the end.
#include "game/services/IRewardedAdView.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine

namespace MyGame {

class RewardedAdOverlayView final : public IRewardedAdView {
  public:
    static constexpr int SortingOrder = 1000;  // above every game canvas

    void Open(engine::GameObject* root, std::string_view title, std::function<void()> onClose) override;
    void ShowRemaining(int seconds) override;
    void ShowWatched() override;

    engine::UIText* Title() const { return title; }
    engine::UIText* Countdown() const { return countdown; }
    engine::UIText* CloseLabel() const { return closeLabel; }
    engine::UIButton* CloseButton() const { return closeButton; }

  private:
    // Parts live on the advert's object tree and die with it, before this view does.
    engine::UIText* title = nullptr;
    engine::UIText* countdown = nullptr;
    engine::UIText* closeLabel = nullptr;
    engine::UIButton* closeButton = nullptr;
};

}  // namespace MyGame
