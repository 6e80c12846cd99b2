#pragma once
// Port for rewarded adverts. The game supplies the implementation (its own in-game advert screen);
// an outside advert service would be one more. Adverts are asked for by ad unit, a plain name that
// the service knows (the game keeps it in a setting). Every handler runs on the main thread; an
// implementation may call it before the request returns.
#include <functional>
#include <string_view>

namespace engine {

class IRewardedAdProvider {
  public:
    using InitializedHandler = std::function<void()>;
    // Called once per Load: whether an advert is now ready, and if not, the service's reason.
    using LoadedHandler = std::function<void(bool loaded, std::string_view error)>;
    // Called once per Show; true only when the advert was watched to the end, which is what earns
    // the reward. An advert that could not be shown at all reports false as well.
    using FinishedHandler = std::function<void(bool watchedToEnd)>;

    virtual ~IRewardedAdProvider() = default;
    // `sdkKey` identifies the game to the service (a deployment setting; never logged).
    virtual void Initialize(std::string_view sdkKey, InitializedHandler onInitialized) = 0;
    virtual void Load(std::string_view adUnit, LoadedHandler onLoaded) = 0;
    virtual bool IsLoaded(std::string_view adUnit) const = 0;
    virtual void Show(std::string_view adUnit, FinishedHandler onFinished) = 0;
    // The service's own diagnostic screen (state of initialisation and loads).
    virtual void ShowDiagnostics() = 0;
};

}  // namespace engine
