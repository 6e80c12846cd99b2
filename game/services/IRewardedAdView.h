#pragma once
// What the player sees of the game's own advert screen. The screen owns the countdown and the
// reward rule; a view only shows them and reports the close button.
#include <functional>
#include <string_view>

namespace engine {
class GameObject;
}

namespace MyGame {

class IRewardedAdView {
  public:
    virtual ~IRewardedAdView() = default;
    // Builds the picture under `root` (the advert's own object, destroyed with it). `onClose` is
    // what the close button does; it may be called at any time.
    virtual void Open(engine::GameObject* root, std::string_view title, std::function<void()> onClose) = 0;
    // Whole seconds still to watch; called when the number changes.
    virtual void ShowRemaining(int seconds) = 0;
    // The countdown is over: the reward is earned and closing collects it.
    virtual void ShowWatched() = 0;
};

}  // namespace MyGame
