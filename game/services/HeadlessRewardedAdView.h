#pragma once
// The advert screen without a picture, for runs without a window: nobody can press close, so it
// behaves as a player who sits through the advert and closes it once it has run to the end.
#include "game/services/IRewardedAdView.h"

namespace MyGame {

class HeadlessRewardedAdView final : public IRewardedAdView {
  public:
    void Open(engine::GameObject* root, std::string_view title, std::function<void()> onClose) override;
    void ShowRemaining(int) override {}
    void ShowWatched() override;

  private:
    std::function<void()> close;
};

}  // namespace MyGame
