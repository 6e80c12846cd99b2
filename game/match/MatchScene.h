#pragma once
// The non-interface part of both match scenes: the main camera with its follow behaviour, the
// point between the players, slow motion, the touch source and the match logic itself. The
// interface (joysticks, panels) and the level lifecycle are added by their own subsystems.
namespace engine {
class Scene;
}

namespace MyGame {

class MatchScene {
  public:
    static void Build(engine::Scene& scene);
    // Adds Build to the campaign and simple match scenes (once).
    static bool Register();
};

}  // namespace MyGame
