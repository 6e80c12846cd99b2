/*
 * Passes app events on to the sink with the service's tag placed before the caller's parameters.
 */
#include "game/services/AppEventsService.h"

namespace MyGame {

AppEventsService::AppEventsService(std::shared_ptr<engine::IAnalyticsSink> s) : sink(std::move(s)) {}

void AppEventsService::Initialize(InitializedHandler onInitialized, InterfaceHandler) {
    // Set before the callback runs, because the analytics manager's handler checks IsInitialized
    // and would otherwise log a failure instead of activating.
    initialized = true;
    if (onInitialized) onInitialized();
}

void AppEventsService::ActivateApp() {
    if (sink) sink->LogEvent("ActivateApp", {{"service", std::string(ServiceName)}});
}

void AppEventsService::LogAppEvent(std::string_view name, const engine::AnalyticsParams& params) {
    if (!sink) return;
    engine::AnalyticsParams tagged;
    tagged.reserve(params.size() + 1);
    tagged.emplace_back("service", std::string(ServiceName));
    tagged.insert(tagged.end(), params.begin(), params.end());
    sink->LogEvent(name, tagged);
}

}  // namespace MyGame
