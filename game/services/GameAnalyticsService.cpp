/*
 * Passes calls straight on to the shared sink and keeps no queue or session state; with a null
 * sink both methods quietly do nothing.
 */
#include "game/services/GameAnalyticsService.h"

#include <string>

namespace MyGame {

GameAnalyticsService::GameAnalyticsService(std::shared_ptr<engine::IAnalyticsSink> s) : sink(std::move(s)) {}

void GameAnalyticsService::Initialize() {
    if (sink) sink->LogEvent("SessionStart", {{"service", std::string(ServiceName)}});
}

void GameAnalyticsService::AddDesignEvent(std::string_view eventId) {
    if (sink)
        sink->LogEvent("DesignEvent", {{"service", std::string(ServiceName)}, {"id", std::string(eventId)}});
}

}  // namespace MyGame
