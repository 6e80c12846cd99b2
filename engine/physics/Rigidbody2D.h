#pragma once
// A 2D rigid body on Box2D. The body is made in OnEnable and released in OnDisable (never in the
// destructor: a template copy never had one, and a copy never shares one). Until the body
// exists, the setters just store the values; the body starts from them.
//
// Transform sync: after every step the body's pose is written to the transform; before every
// step a transform moved by code (differs from the pose last written) teleports the body.
// Colliders on this object and on child objects without a nearer Rigidbody2D attach to it.
// Angles in degrees, angular velocity in degrees/s, counter-clockwise positive.
#include <array>
#include <vector>

#include "engine/core/Affine2D.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace engine {

class Collider2D;
class Joint2D;
class PhysicsWorld;

class Rigidbody2D final : public Component {
  public:
    SR_COMPONENT(Rigidbody2D)

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);

    // False: Continuous bodies are solved as discrete ones (solver studies, SR_SOLVER).
    static inline bool continuousAllowed = true;

    // Body settings.
    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool value) {
        setBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }
    bool simulated() const { return simulated_; }
    void setSimulated(bool value);

    // With useAutoMass the mass comes from the colliders' densities; otherwise the colliders'
    // shape distribution is scaled to `mass` (a body without colliders gets a small disc's inertia).
    float mass() const;
    void setMass(float value);
    bool useAutoMass() const { return useAutoMass_; }
    void setUseAutoMass(bool value);
    float inertia() const;  // kg·m², about the centre of mass
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float value);
    float drag() const { return drag_; }
    void setDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float value);
    int constraints() const { return constraints_; }
    void setConstraints(int flags);  // RigidbodyConstraints2D bits
    bool freezeRotation() const { return (constraints_ & FreezeRotation) != 0; }
    void setFreezeRotation(bool value);
    RigidbodyInterpolation2D interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation2D value) { interpolation_ = value; }
    CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
    void setCollisionDetectionMode(CollisionDetectionMode2D mode);
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void setSleepMode(RigidbodySleepMode2D mode);

    // Motion.
    Vector2 velocity() const;
    void setVelocity(Vector2 v);
    float angularVelocity() const;  // degrees/s
    void setAngularVelocity(float degreesPerSecond);
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    // Forces: Force accumulates until the next step; Impulse changes the velocity at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vector2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
    // Torque is degrees-based: an impulse `t` changes angularVelocity by t / inertia degrees/s.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // For controllers that push many bodies on every step: one call instead of four or three.
    // Read gives GetRelativePoint(localPoint), velocity(), rotation() and angularVelocity();
    // Push does AddTorque(torque), AddForce(impulse, Impulse) and AddForce(force) in that
    // order, the torque left out by the overload without one. Defined inline in
    // Rigidbody2DPush.h, which a caller includes.
    struct Motion {
        Vector2 point;
        Vector2 velocity;
        float rotation = 0;
        float angularVelocity = 0;
    };
    Motion Read(Vector2 localPoint) const;
    void Push(float torque, Vector2 impulse, Vector2 force);
    void Push(Vector2 impulse, Vector2 force);

    // Pose of the body (world). Setting teleports the body and its transform at once.
    Vector2 position() const;
    void setPosition(Vector2 p);
    float rotation() const;  // degrees
    void setRotation(float degrees);
    // Reaches the target during the next step (velocity driven; the way to move kinematic bodies).
    void MovePosition(Vector2 p);
    void MoveRotation(float degrees);
    Vector2 centerOfMass() const;                        // body-local
    Vector2 worldCenterOfMass() const;                   // world
    Vector2 GetPoint(Vector2 worldPoint) const;          // world → body-local (no scale)
    Vector2 GetRelativePoint(Vector2 localPoint) const;  // body-local → world

    // Sleep.
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

    // Colliders attached to this body, in attach order.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }
    int attachedColliderCount() const { return static_cast<int>(colliders_.size()); }

    void OnCopied() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

    // Internal (the world and colliders).
    b2Body* body() const { return body_; }
    PhysicsWorld* world() const { return world_; }

  private:
    friend class PhysicsWorld;
    friend class Collider2D;
    void ApplySettings();
    void ApplyMass();

    // Reflected settings.
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    int constraints_ = ConstraintsNone;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
    CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    Vector2 velocity_;  // kept while there is no body
    float angularVelocity_ = 0;

    // Run-time state (never copied). The fields every step reads come first, close together:
    // the world walks every body two or three times a frame.
    b2Body* body_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    Transform* transform_ = nullptr;  // cached while the body exists
    int depth_ = 0;                   // transform depth; the world writes parents first
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    bool movedByCode_ = false;  // found moved before interpolation: left alone
    Vector2 writtenPosition_;   // pose last written to the transform
    float writtenRotation_ = 0;
    // The body's pose at two moments, for interpolation: the world names which one is the pose
    // before the last step, and the other holds the pose after it (taken while drawing), which
    // becomes the pose before the next step without a copy.
    struct PoseSample {
        Vector2 position;
        float rotation = 0;  // degrees
        float cosine = 1, sine = 0;
    };
    PoseSample samples_[2];
    unsigned affineStamp_ = 0;           // pass in which the pose was last written
    float worldRotation_ = 0;            // as last written by a pose write
    float worldCos_ = 1, worldSin_ = 0;  // of worldRotation_
    const Transform* cachedParent_ = nullptr;
    Rigidbody2D* parentBody_ = nullptr;  // body on the parent object, for cachedParent_

    // Seldom used.
    std::vector<Collider2D*> colliders_;  // attached
    std::vector<Joint2D*> joints_;        // joints using this body (either side)
    Vector2 movePosition_;
    float moveRotation_ = 0;
    Vector2 frozenPosition_;  // for FreezePositionX/Y
    bool releasing_ = false;  // release queued during callbacks
    Vector2 savedVelocity_;   // velocity before a MovePosition step
    float savedAngularVelocity_ = 0;
    unsigned effectorStamp_ = 0;  // last step an effector pushed it (once per step)
};

}  // namespace engine
