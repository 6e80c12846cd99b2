#pragma once
// Marks the places where a level drops bombs; the component carries no behaviour of its own.
#include "engine/core/Component.h"

namespace MyGame::Objects {

class BombSpawner : public engine::Component {
  public:
    SR_COMPONENT(BombSpawner)
};

}  // namespace MyGame::Objects
