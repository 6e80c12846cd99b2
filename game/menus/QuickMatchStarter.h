#pragma once
// Stands in for the main menu until it exists: the menu scene goes straight on to a match
// against the AI on a random simple level, as a player pressing "play" would.
#include "engine/core/Component.h"

namespace MyGame {

class QuickMatchStarter : public engine::Component {
  public:
    SR_COMPONENT(QuickMatchStarter)
    void Start() override;
};

}  // namespace MyGame
