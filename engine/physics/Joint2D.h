#pragma once
// Base of the 2D joints. A joint sits on an object with a Rigidbody2D and ties it to
// `connectedBody` (null = a fixed point of the world). The Box2D joint is made when the
// component is enabled and both bodies exist; disabling removes it; enabling, or changing the
// connected body, recreates it. When either body goes away the Box2D joint is removed with it;
// the component then waits (it does not pin itself to the world) until it is enabled again or
// given a new connected body.
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

class b2Joint;
class b2Body;

namespace engine {

class PhysicsWorld;

class Joint2D : public Component {
  public:
    Joint2D() = default;
    Joint2D(const Joint2D& other);

    Rigidbody2D* attachedRigidbody() const;  // the body on this object
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    bool enableCollision() const { return enableCollision_; }  // between the two bodies
    void setEnableCollision(bool value);
    // Exceeding either breaks the joint: OnJointBreak2D, then the component is destroyed.
    float breakForce() const { return breakForce_; }
    void setBreakForce(float value);
    float breakTorque() const { return breakTorque_; }
    void setBreakTorque(float value);
    bool isBreakable() const { return !std::isinf(breakForce_) || !std::isinf(breakTorque_); }

    // Force and torque the joint applied in the last step (0 without a Box2D joint).
    Vector2 reactionForce() const;
    float reactionTorque() const;
    bool isConnected() const { return joint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

    // Internal (the world).
    b2Joint* joint() const { return joint_; }

  protected:
    // Makes the Box2D joint between bodyA (connected side or world ground) and bodyB (this
    // object's body). `first` is true the first time this component connects (reference angles).
    virtual b2Joint* CreateJoint(PhysicsWorld& world, b2Body* bodyA, b2Body* bodyB, bool first) = 0;
    // Destroys and makes the Box2D joint again (after a setting that Box2D can't change live).
    void Recreate();
    // World position of a point given in this object's local space / the connected body's.
    Vector2 AnchorWorld(Vector2 localAnchor) const;
    Vector2 ConnectedAnchorWorld(Vector2 connectedAnchor) const;
    Vector2 ConnectedAnchorFromWorld(Vector2 world) const;

    Ref<Rigidbody2D> connectedBody_;
    bool enableCollision_ = false;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();

  private:
    friend class PhysicsWorld;
    b2Joint* joint_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* bodyA_ = nullptr;  // bodies the Box2D joint was made with
    Rigidbody2D* bodyB_ = nullptr;
    int worldIndex_ = -1;
    bool countedBreakable_ = false;  // counted among the world's breakable joints
    bool connectedOnce_ = false;
    bool lost_ = false;  // the connected body went away: wait for a new one
};

}  // namespace engine
