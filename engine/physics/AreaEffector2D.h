#pragma once
// A force field: every step, each rigid body touching one of the trigger colliders on this
// object is pushed with `forceMagnitude` (± a random variation) along `forceAngle` (degrees,
// world or relative to this object's rotation). A body is pushed once per step however many of
// its colliders are inside. Bodies filtered by `colliderMask` when useColliderMask is on.
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;

class AreaEffector2D final : public Component {
  public:
    SR_COMPONENT(AreaEffector2D)

    float forceAngle = 0;         // degrees
    bool useGlobalAngle = false;  // false: relative to this object's rotation
    float forceMagnitude = 0;     // N
    float forceVariation = 0;     // N, uniform in [-v, v] per body and step
    EffectorForceTarget2D forceTarget = EffectorForceTarget2D::Rigidbody;
    bool useColliderMask = false;
    int colliderMask = -1;  // layer mask of the colliders it pushes
    float drag = 0;         // extra linear damping of bodies inside (1/s)
    float angularDrag = 0;  // extra angular damping of bodies inside (1/s)

    Vector2 forceDirection() const;  // unit, world

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    int worldIndex_ = -1;
};

}  // namespace engine
