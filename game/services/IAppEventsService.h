#pragma once
// Port for a social network's app-event service.
#include <functional>
#include <string_view>

#include "engine/platform/IAnalyticsSink.h"

namespace MyGame {

class IAppEventsService {
  public:
    using InitializedHandler = std::function<void()>;
    // false while the service's own interface covers the game, true when the game is shown again.
    using InterfaceHandler = std::function<void(bool gameShown)>;

    virtual ~IAppEventsService() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(InitializedHandler onInitialized, InterfaceHandler onInterface) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(std::string_view name, const engine::AnalyticsParams& params) = 0;
};

}  // namespace MyGame
