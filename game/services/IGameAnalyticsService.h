#pragma once
// Port for a game-analytics service.
#include <string_view>

namespace MyGame {

class IGameAnalyticsService {
  public:
    virtual ~IGameAnalyticsService() = default;
    virtual void Initialize() = 0;
    // One event identifier such as "start_Campaign_level".
    virtual void AddDesignEvent(std::string_view eventId) = 0;
};

}  // namespace MyGame
