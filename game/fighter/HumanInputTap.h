#pragma once
// Where a human fighter's controls pass on their way into the fighter: once a frame, in the
// controller's Update, with the two axes the fighter is about to read and whether its super hit
// fires. A match that records keeps what passes; a match played back replaces it. Implemented
// by the match (its replay), found through the service locator; a scene without one steers
// straight from the controls.
#include "engine/core/Component.h"

namespace MyGame {

class HumanInputTap : public engine::Component {
  public:
    // `slot`: 0 for the first player's fighter, 1 for the second's.
    virtual void Exchange(int slot, float& horizontal, float& vertical, bool& superHit) = 0;
};

}  // namespace MyGame
