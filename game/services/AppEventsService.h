#pragma once
// The local app-event service: writes each app event to the analytics sink, tagged with the
// service's name. It has no interface of its own, so it never covers the game.
#include <memory>

#include "game/services/IAppEventsService.h"

namespace MyGame {

class AppEventsService final : public IAppEventsService {
  public:
    static constexpr const char* ServiceName = "app_events";

    // A null sink drops the events.
    explicit AppEventsService(std::shared_ptr<engine::IAnalyticsSink> sink);

    bool IsInitialized() const override { return initialized; }
    void Initialize(InitializedHandler onInitialized, InterfaceHandler onInterface) override;
    void ActivateApp() override;
    void LogAppEvent(std::string_view name, const engine::AnalyticsParams& params) override;

  private:
    std::shared_ptr<engine::IAnalyticsSink> sink;
    bool initialized = false;
};

}  // namespace MyGame
