#pragma once
// The three outside services the analytics manager reports to.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/platform/IAnalyticsSink.h"
#include "game/services/IAppEventsService.h"
#include "game/services/IAttributionService.h"
#include "game/services/IGameAnalyticsService.h"

namespace MyGame {

struct AnalyticsServices {
    std::shared_ptr<IAppEventsService> appEvents;
    std::shared_ptr<IAttributionService> attribution;
    std::shared_ptr<IGameAnalyticsService> gameAnalytics;

    bool Complete() const { return appEvents && attribution && gameAnalytics; }

    // The local services, all writing to `sink` (null: events are dropped).
    static AnalyticsServices Local(std::shared_ptr<engine::IAnalyticsSink> sink);
    // The local services appending to analytics.jsonl in `dataDir`.
    static AnalyticsServices LocalFile(const std::filesystem::path& dataDir);
    // The game's data directory: the one holding the current preferences store. None (logged)
    // when the application has set no store.
    static std::optional<std::filesystem::path> DefaultDataDirectory();
};

}  // namespace MyGame
