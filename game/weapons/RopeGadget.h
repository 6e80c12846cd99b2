#pragma once
// Puts the rope gadget in a scene: a few rope ends that belong to the player's fighter and the
// setter that shoots them where the player clicks or taps.
namespace engine {
class Scene;
}

namespace MyGame {

class RopeGadget {
  public:
    static constexpr int Ropes = 3;

    // Needs a fighter tagged "Player" in `scene`; without one it adds nothing and says false.
    static bool Install(engine::Scene& scene);
};

}  // namespace MyGame
