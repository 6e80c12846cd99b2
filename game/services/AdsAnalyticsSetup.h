#pragma once
// Puts the advert and analytics managers into the game: their types for scene files, and the
// two persistent objects in the menu scene with their settings from
// content/settings/ads_analytics.json (the keys and ad units there are deployment values).
#include <string>

namespace engine {
class Scene;
}

namespace MyGame {

class AdsAnalyticsSetup {
  public:
    static constexpr const char* SettingsFile = "settings/ads_analytics.json";

    // Once per run; later calls do nothing.
    static void Install();
    // Both managers in `scene`, set from the settings file at `path`. A missing or malformed file
    // (or field) is logged with the file and field and leaves the defaults.
    static void BuildManagers(engine::Scene& scene, const std::string& path);
};

}  // namespace MyGame
