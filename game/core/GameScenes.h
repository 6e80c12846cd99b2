#pragma once
// The game's build list, defined here once. Each scene is built by the builders registered under
// its name, run in registration order; subsystems add theirs with AddBuilder (before or after
// Install: the list is read each time a scene loads).
//
//   index 0  "Start"          leads to the menu (the consent screen goes here)
//   index 1  "MainMenu"       the persistent managers and the menu
//   index 2  "CampaignLevel"  the campaign match scene
//   index 3  "SimpleLevel"    the match scene of the other modes
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace MyGame {

class GameScenes {
  public:
    using Builder = std::function<void(engine::Scene&)>;

    static constexpr const char* Start = "Start";
    static constexpr const char* MainMenu = "MainMenu";
    static constexpr const char* CampaignLevel = "CampaignLevel";
    static constexpr const char* SimpleLevel = "SimpleLevel";

    static const std::vector<std::string>& SceneNames();

    // Adds a builder to a scene of the build; false (logged) for a name not in the build.
    static bool AddBuilder(const std::string& sceneName, Builder builder);
    // Sets the running engine's build list to the game's scenes (with the core builders).
    static void Install();

    // The core's parts of the scenes.
    static void BuildStart(engine::Scene& scene);
    static void BuildPersistentManagers(engine::Scene& scene);
    static void BuildLevelLifecycle(engine::Scene& scene);

  private:
    static void Build(const std::string& sceneName, engine::Scene& scene);
    static void AddCoreBuilders();
};

}  // namespace MyGame
