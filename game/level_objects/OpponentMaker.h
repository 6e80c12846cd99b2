#pragma once
// What a level asks of the match when it wants a new opponent: a fighter of the opponents' skin,
// weapon, colour and side under AI control, as the match sets up every AI fighter. The match
// logic implements it; level objects find it among the scene's components.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace MyGame::Objects {

class OpponentMaker {
  public:
    virtual ~OpponentMaker() = default;
    // A new opponent standing at `at`, or null when none can be made.
    virtual engine::GameObject* MakeOpponent(engine::Vector3 at) = 0;

    // The running scene's match, or null.
    static OpponentMaker* Find();
};

}  // namespace MyGame::Objects
