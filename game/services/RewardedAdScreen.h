#pragma once
// One advert being shown: counts down in unscaled time (the game is often paused behind it) and
// reports once, when it ends, whether it was watched to the end. Closing early earns nothing; so
// does an advert removed with its object before it was closed.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/IRewardedAdProvider.h"
#include "game/services/IRewardedAdView.h"

namespace MyGame {

class RewardedAdScreen final : public engine::Component {
  public:
    SR_COMPONENT(RewardedAdScreen)

    RewardedAdScreen() = default;
    // A copy is a fresh, idle screen: an advert in progress belongs to one object only.
    RewardedAdScreen(const RewardedAdScreen& other) : engine::Component(other) {}

    void Begin(std::string_view title, float seconds, std::unique_ptr<IRewardedAdView> view,
               engine::IRewardedAdProvider::FinishedHandler onFinished);
    // The close button. Ends the advert and removes the screen.
    void Close();

    float RemainingSeconds() const { return remaining; }
    bool WatchedToEnd() const { return watched; }
    bool IsFinished() const { return finished; }
    IRewardedAdView* View() const { return view.get(); }

    void Update() override;
    void OnDestroy() override;

  private:
    void Finish();

    std::unique_ptr<IRewardedAdView> view;
    engine::IRewardedAdProvider::FinishedHandler onFinished;
    float remaining = 0;
    int shownSeconds = -1;
    bool running = false;
    bool watched = false;
    bool finished = false;
};

}  // namespace MyGame
