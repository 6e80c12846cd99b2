#pragma once
// Cuts ropes it touches: the touched segment goes, and the rope lets go of what holds its first
// segment, so whatever hangs on it falls.
#include "engine/core/Component.h"
#include "engine/physics/CollisionHandler.h"

namespace MyGame::Objects {

class RopeCutter : public engine::Component, public engine::CollisionHandler {
  public:
    SR_COMPONENT(RopeCutter)

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace MyGame::Objects
