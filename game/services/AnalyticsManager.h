#pragma once
// Reports the start and the end of each fight or level to the three analytics services. The
// event names, parameter keys and values are what those services already receive; keep them.
#include <memory>
#include <string>
#include <utility>

#include "game/core/GenericSingletonClass.h"
#include "game/services/AnalyticsServices.h"

namespace MyGame::Managers {

class AnalyticsManager : public GenericSingletonClass<AnalyticsManager> {
  public:
    SR_COMPONENT(AnalyticsManager)

    AnalyticsManager() = default;
    // Copies the settings only: a copy starts uninitialised and without services.
    AnalyticsManager(const AnalyticsManager& other);

    std::string attributionKey;  // deployment setting

    bool analyticsInitialized() const { return initialized; }

    // After the fighters of a level or fight are set up.
    void OnLevelStarted();
    // When a death decides the fight: 3 stars a win, 0..2 a loss.
    void OnLevelCompleted(int stars);

    // The services to report to; set before the first enabling (tests, other services).
    // Without them the local services writing analytics.jsonl are used.
    void SetServices(AnalyticsServices services);
    const AnalyticsServices& Services() const { return services; }

    // "Win" for 3 stars, "Lose" for 0..2, "" otherwise.
    static std::string ResultText(int stars);
    // The player answered no to the consent question (stored as 0).
    static bool ConsentDeclined();
    // While a replay plays, its match reports nothing: it was reported when it was played.
    static void SetReplaying(bool on) { replaying_ = on; }

    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    inline static bool replaying_ = false;
    // The current mode's name and the current level's name.
    std::pair<std::string, std::string> GetLevelParameters() const;
    void ConnectAttribution();
    void OnAppEventsInitialized();
    void OnAppEventsInterface(bool gameShown);

    AnalyticsServices services;
    std::shared_ptr<IAttributionClient> attributionClient;
    bool initialized = false;
    bool declinedLogged = false;
    bool coveredByAppEvents = false;
    float timeScaleBeforeCover = 1;
};

}  // namespace MyGame::Managers
