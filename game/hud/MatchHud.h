#pragma once
// The interface of the match scenes: two joysticks, pause button and menu, level number, kills
// counter, campaign progress bar, boosters with their confirmation, the count-down, the result
// panel and the rate prompt, all on one screen canvas and wired to the UIManager.
//
// Windows at scene start: the level number and the count-down are on; every other window is
// off until the match logic, the pause or the result switches it on.
#include <string>

namespace engine {
class Scene;
}

namespace MyGame::Managers {
class UIManager;
}

namespace MyGame::UI {

class MatchHud {
  public:
    // The store page the rate prompt opens for a good rating: "storePage" in
    // content/settings/store.json, this default when the file or the field is missing or bad.
    static constexpr const char* DefaultStorePageUrl = "https://stick-rumble.example/store";
    static std::string StorePageUrl();

    static Managers::UIManager* Build(engine::Scene& scene);
    // Adds Build to both match scenes of the build list; false when one was missing.
    static bool Register();
};

}  // namespace MyGame::UI
