/*
 * Builds the three local services around one shared sink, so their events end up in the same
 * place. LocalFile makes that sink from a directory, and DefaultDataDirectory finds the directory
 * beside the preferences file. The analytics manager tries the lookup first and passes Local a
 * null sink when there is no answer.
 */
#include "game/services/AnalyticsServices.h"

#include "engine/core/Log.h"
#include "engine/platform/JsonLinesAnalyticsSink.h"
#include "engine/platform/PreferencesStore.h"
#include "game/services/AppEventsService.h"
#include "game/services/AttributionService.h"
#include "game/services/GameAnalyticsService.h"

namespace MyGame {

AnalyticsServices AnalyticsServices::Local(std::shared_ptr<engine::IAnalyticsSink> sink) {
    return {std::make_shared<AppEventsService>(sink), std::make_shared<AttributionService>(sink),
            std::make_shared<GameAnalyticsService>(sink)};
}

AnalyticsServices AnalyticsServices::LocalFile(const std::filesystem::path& dataDir) {
    return Local(std::make_shared<engine::JsonLinesAnalyticsSink>(
        dataDir / engine::JsonLinesAnalyticsSink::DefaultFileName));
}

std::optional<std::filesystem::path> AnalyticsServices::DefaultDataDirectory() {
    // The application resolves the data directory (and its --data-dir override) for the store.
    if (engine::PreferencesStore::HasCurrent())
        return engine::PreferencesStore::Current().FilePath().parent_path();
    // Logged here, so the caller can go on with a null sink without a message of its own.
    engine::Log::Error(
        "AnalyticsManager: no preferences store, so no data directory; analytics events are dropped");
    return std::nullopt;
}

}  // namespace MyGame
