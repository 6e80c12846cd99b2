#pragma once
// A spinning object (a saw) that can also travel between its start and endPosition, one leg per
// activation, or shuttle by itself. Spinning never stops. A leg takes about 1 / speed seconds
// whatever its length and ends within 0.5 units of its end.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/CollisionHandler.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level_objects/ActivationReceiver.h"

namespace MyGame::Objects {

class RotatingObject : public engine::Component, public engine::CollisionHandler, public ActivationReceiver {
  public:
    SR_COMPONENT(RotatingObject)

    engine::Vector3 endPosition;  // in the parent's coordinates
    float speed = 1;              // legs per second
    float rotationSpeed = 10;     // degrees per second
    bool clockwise = true;
    bool selfActive = false;
    bool moving = true;
    bool returning = false;
    engine::Vector3 startPosition;
    engine::Vector3 direction;
    float curDistance = 0;
    float rotationDirection = -1;
    bool active = false;
    engine::Ref<engine::Rigidbody2D> body;
    engine::Ref<engine::AudioSource> audioComponent;

    // Starts a leg; a self-active object that is under way stops instead.
    void Activate() override;
    void Deactivate();

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::Routine Travel();
    float DistanceToEnd() const;
    engine::RoutineHandle travel_;
};

}  // namespace MyGame::Objects
