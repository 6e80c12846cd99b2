#pragma once
// Port for rewarded adverts. The game supplies the implementation (its own in-game advert screen);
// an outside advert service would be one more. Placements are plain names such as "booster".
#include <functional>
#include <string_view>

namespace engine {

class IRewardedAdProvider {
  public:
    // Called once per Show, on the main thread; true only when the advert was watched to the end,
    // which is what earns the reward.
    using FinishedHandler = std::function<void(bool watchedToEnd)>;

    virtual ~IRewardedAdProvider() = default;
    virtual void Load(std::string_view placement) = 0;
    virtual bool IsLoaded(std::string_view placement) const = 0;
    virtual void Show(std::string_view placement, FinishedHandler onFinished) = 0;
};

}  // namespace engine
