#pragma once
// A pressure button: the first thing that enters its trigger (not a drawn line, water or fire)
// presses it for good and activates `target`.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionHandler.h"

namespace MyGame::Objects {

class ButtonTrigger : public engine::Component, public engine::CollisionHandler {
  public:
    SR_COMPONENT(ButtonTrigger)

    engine::Ref<engine::GameObject> target;
    float endAngle = 0;  // degrees, the pressed button's local angle
    bool activated = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame::Objects
