#pragma once
// A zone that shows the first hint of a chain when a player's fighter first walks into it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionHandler.h"
#include "game/level_objects/HintLine.h"

namespace MyGame::Objects {

class HintChainTrigger : public engine::Component, public engine::CollisionHandler {
  public:
    SR_COMPONENT(HintChainTrigger)

    engine::Ref<HintLine> firstLine;
    bool started = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame::Objects
