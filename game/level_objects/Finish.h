#pragma once
// The finish line of a campaign level: the first player-controlled fighter to touch its
// trigger completes the level with 3 stars.
#include "engine/core/Component.h"
#include "engine/physics/CollisionHandler.h"

namespace MyGame {

class Finish : public engine::Component, public engine::CollisionHandler {
  public:
    SR_COMPONENT(Finish)

    bool triggered = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnDestroy() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
