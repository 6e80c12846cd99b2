/*
 * Gives a new client for each request with a key, all on the same sink, and null for an empty key.
 */
#include "game/services/AttributionService.h"

#include "engine/core/Log.h"
#include "game/services/AttributionClient.h"

namespace MyGame {

AttributionService::AttributionService(std::shared_ptr<engine::IAnalyticsSink> s) : sink(std::move(s)) {}

std::shared_ptr<IAttributionClient> AttributionService::GetClient(std::string_view apiKey) {
    if (apiKey.empty()) {
        // The manager asks again on each resume, so the flag limits the warning to one per
        // service.
        if (!missingKeyLogged)
            engine::Log::Warning("AnalyticsManager: attributionKey is empty; attribution events are off");
        missingKeyLogged = true;
        return nullptr;
    }
    return std::make_shared<AttributionClient>(sink);
}

}  // namespace MyGame
