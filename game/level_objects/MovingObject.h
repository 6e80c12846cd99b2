#pragma once
// Travels through the children of `waypoints` in child order: 0, 1, …, n−1 and, when returning,
// back again for ever; otherwise it stops at the last one. With turnAround it mirrors itself at
// every point it reaches. A self-active mover toggles on each activation, any other one only
// switches on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level_objects/ActivationReceiver.h"

namespace MyGame {

class MovingObject : public engine::Component, public Objects::ActivationReceiver {
  public:
    SR_COMPONENT(MovingObject)

    float speed = 1;  // times the physics step: world units per second at 60 steps
    float distanceThreshold = 0.2f;
    bool selfActive = false;
    bool returning = false;
    bool turnAround = true;
    engine::Ref<engine::GameObject> waypoints;
    engine::Vector2 startPosition;
    engine::Vector2 direction;
    float curDistance = 0;
    int curPoint = 0;
    bool active = false;
    engine::Ref<engine::Rigidbody2D> body;
    std::vector<engine::Ref<engine::GameObject>> points;
    bool reverse = false;

    void Activate() override;
    void Deactivate();

    void Start() override;
    void FixedUpdate() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame
