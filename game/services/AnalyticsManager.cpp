/*
 * Turns each level start and finish into an app event, a design event and, when there is a client,
 * an attribution event. OnEnable does the setup: it checks consent, fills in local services where
 * needed, starts them and then sets the flag that the reporting methods wait for. Mode and level
 * names are read from the game and player data at the moment of the report. The callbacks given to
 * the app-event service hold a Ref and test it, so one that arrives after the manager is gone does
 * nothing.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferencesStore.h"
#include "game/core/GameDataManager.h"
#include "game/core/PlayerDataManager.h"
#include "game/services/GDPR.h"

SR_REGISTER_COMPONENT(MyGame::Managers::AnalyticsManager);

namespace MyGame::Managers {

using engine::Log;
using Mode = GameDataManager::GameModeType;

AnalyticsManager::AnalyticsManager(const AnalyticsManager& other)
    : GenericSingletonClass<AnalyticsManager>(other), attributionKey(other.attributionKey) {}

void AnalyticsManager::SetServices(AnalyticsServices s) {
    services = std::move(s);
}

// Can do its work on a later enabling: a declined answer leaves initialized false, so the next
// call asks again and starts the services if the answer has changed.
void AnalyticsManager::OnEnable() {
    // A later copy removes itself at the end of the frame; the services stay with the first.
    if (!IsRegisteredInstance() || initialized) return;
    // A player who said no on the consent screen is not followed: no service is started, so
    // nothing is sent or written.
    if (ConsentDeclined()) {
        if (!declinedLogged) Log::Info("AnalyticsManager: consent declined; analytics are off");
        declinedLogged = true;
        return;
    }
    // One absent service is enough to replace the whole set. With no data directory the local
    // services get a null sink, so the calls below still work but their events are dropped.
    if (!services.Complete()) {
        auto dir = AnalyticsServices::DefaultDataDirectory();
        services = dir ? AnalyticsServices::LocalFile(*dir) : AnalyticsServices::Local(nullptr);
    }

    // A service that is already up is activated directly. Otherwise activation waits for the
    // callback, which the local service runs before Initialize returns.
    if (services.appEvents->IsInitialized()) {
        services.appEvents->ActivateApp();
    } else {
        engine::Ref<AnalyticsManager> self(this);
        services.appEvents->Initialize(
            [self] {
                if (self) self->OnAppEventsInitialized();
            },
            [self](bool gameShown) {
                if (self) self->OnAppEventsInterface(gameShown);
            });
    }
    ConnectAttribution();
    services.gameAnalytics->Initialize();
    initialized = true;
}

bool AnalyticsManager::ConsentDeclined() {
    if (!engine::PreferencesStore::HasCurrent()) return false;
    const engine::PreferencesStore& prefs = engine::PreferencesStore::Current();
    // It takes a stored 0 to count as declined; a question not yet answered has no key and gives
    // false.
    return prefs.HasKey(Utilities::GDPR::ConsentKey) && prefs.GetInt(Utilities::GDPR::ConsentKey, 1) == 0;
}

void AnalyticsManager::OnAppEventsInitialized() {
    if (services.appEvents->IsInitialized())
        services.appEvents->ActivateApp();
    else
        Log::Error("AnalyticsManager: the app-event service failed to initialise");
}

void AnalyticsManager::OnAppEventsInterface(bool gameShown) {
    // The service's interface pauses the game; showing the game again restores the time scale it
    // had (a pause panel or a booster confirmation may have held it at 0), not a blanket 1.
    if (!gameShown) {
        // Saved on the first hide of a row, since a second one would read the 0 set below. With a
        // scale of 0.5, hide, hide, show gives 0.5 back; saving both times would leave the game
        // stopped.
        if (!coveredByAppEvents) timeScaleBeforeCover = engine::Time::timeScale();
        coveredByAppEvents = true;
        engine::Time::setTimeScale(0);
    } else {
        // A show with no hide before it has no saved scale to return to, so it uses 1.
        engine::Time::setTimeScale(coveredByAppEvents ? timeScaleBeforeCover : 1.0f);
        coveredByAppEvents = false;
    }
}

void AnalyticsManager::ConnectAttribution() {
    // Asks for a client at each connection and replaces the old one. Null means the service gave
    // none, and the reporting methods then skip attribution.
    attributionClient = services.attribution->GetClient(attributionKey);
    if (attributionClient) attributionClient->Connect();
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    // Coming back to the foreground connects again; going into the background does nothing.
    if (paused || !initialized || !IsRegisteredInstance()) return;
    ConnectAttribution();
}

std::string AnalyticsManager::ResultText(int stars) {
    if (stars == 3) return "Win";
    if (stars >= 0 && stars <= 2) return "Lose";
    return "";
}

std::pair<std::string, std::string> AnalyticsManager::GetLevelParameters() const {
    const GameDataManager* settings = GameDataManager::Instance();
    const PlayerDataManager* player = PlayerDataManager::Instance();
    // The mode picks both the list and the index, and the two must match: a simple-level index
    // used on the campaign list would report the wrong name or none.
    const bool campaign = settings->GameMode() == Mode::Campaign;
    const auto& levels = campaign ? settings->CampaignLevelsData.Levels : settings->LevelsData.Levels;
    const int index = campaign ? player->CurrentCampaignLevel : player->CurrentSimpleLevel;
    std::string level;
    // With 10 levels, indexes 0 to 9 give a name; -1 and 10 give an empty one with a warning, and
    // the event is still sent.
    if (index >= 0 && index < static_cast<int>(levels.size()))
        level = levels[static_cast<size_t>(index)].name;
    else
        Log::Warning(std::string("AnalyticsManager: ") +
                     (campaign ? "CurrentCampaignLevel " : "CurrentSimpleLevel ") + std::to_string(index) +
                     " is outside the " + std::to_string(levels.size()) +
                     " levels of the catalogue; reported with no level name");
    return {GameDataManager::GameModeName(settings->GameMode()), std::move(level)};
}

void AnalyticsManager::OnLevelStarted() {
    if (!initialized || replaying_) return;
    auto [mode, level] = GetLevelParameters();
    services.appEvents->LogAppEvent("LevelStarted", {{"mode", mode}, {"level", level}});
    if (attributionClient) attributionClient->SendEvent("LevelStarted", level);
    const bool campaign = GameDataManager::Instance()->GameMode() == Mode::Campaign;
    // For a mode named M this is start_M_level in the campaign and play_M_mode elsewhere; the
    // level's name is not part of it.
    services.gameAnalytics->AddDesignEvent(campaign ? "start_" + mode + "_level" : "play_" + mode + "_mode");
}

void AnalyticsManager::OnLevelCompleted(int stars) {
    if (!initialized || replaying_) return;
    auto [mode, level] = GetLevelParameters();
    const std::string result = ResultText(stars);
    services.appEvents->LogAppEvent("LevelCompleted", {{"mode", mode}, {"level", level}, {"result", result}});
    if (attributionClient) attributionClient->SendEvent("LevelCompleted", level);
    const bool campaign = GameDataManager::Instance()->GameMode() == Mode::Campaign;
    // For a mode named M, three stars in the campaign give Win_M_level, and one star in another
    // mode gives Lose_M_mode.
    services.gameAnalytics->AddDesignEvent(result + "_" + mode + (campaign ? "_level" : "_mode"));
}

void AnalyticsManager::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, attributionKey);
}

}  // namespace MyGame::Managers
