#pragma once
// The local game-analytics service: writes a session start and each design event to the
// analytics sink, tagged with the service's name.
#include <memory>

#include "engine/platform/IAnalyticsSink.h"
#include "game/services/IGameAnalyticsService.h"

namespace MyGame {

class GameAnalyticsService final : public IGameAnalyticsService {
  public:
    static constexpr const char* ServiceName = "game_analytics";

    explicit GameAnalyticsService(std::shared_ptr<engine::IAnalyticsSink> sink);

    void Initialize() override;
    void AddDesignEvent(std::string_view eventId) override;

  private:
    std::shared_ptr<engine::IAnalyticsSink> sink;
};

}  // namespace MyGame
