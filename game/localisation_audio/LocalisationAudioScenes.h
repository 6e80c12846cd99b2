#pragma once
// What localisation and audio add to the game's scenes: the word table in every scene, the shared
// sound and haptics services with the other persistent managers, and a music manager in the menu
// (menu music) and in both match scenes (battle music).
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace MyGame {

class LocalisationAudioScenes {
  public:
    static void BuildWordTable(engine::Scene& scene);
    static void BuildSoundServices(engine::Scene& scene);
    static void BuildMusic(engine::Scene& scene, std::vector<std::string> clips);

    // Adds the builders above to the menu and match scenes of the build list (the first scene,
    // the consent screen, brings its own word table). False when a scene was not in the build.
    static bool Register();
};

}  // namespace MyGame
