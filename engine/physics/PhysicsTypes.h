#pragma once
// Small value types of the physics module: body settings, force modes, joint limits and
// motors, collider materials. Angles are degrees, counter-clockwise positive.
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

// Force: applied over the step (N). Impulse: an instant change of momentum (N·s).
enum class ForceMode2D { Force = 0, Impulse = 1 };

// Continuous runs Box2D's time-of-impact sweep for the body (a "bullet").
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

// Interpolate: drawing shows the pose blended between the last two steps.
enum class RigidbodyInterpolation2D { None = 0, Interpolate = 1 };

enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };

// Bit flags; combine with |.
enum RigidbodyConstraints2D : int {
    ConstraintsNone = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = FreezePositionX | FreezePositionY,
    FreezeAll = FreezePositionX | FreezePositionY | FreezeRotation,
};

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// Surface of a collider (the usual defaults: some friction, no bounce).
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
    void Fields(FieldVisitor& v) {
        SR_FIELD(v, friction);
        SR_FIELD(v, bounciness);
    }
};

// Hinge limits in degrees, relative to the pose at which the joint was made (jointAngle 0).
struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 359.0f;
    void Fields(FieldVisitor& v) {
        SR_FIELD(v, min);
        SR_FIELD(v, max);
    }
};

// Hinge motor: target speed in degrees/s, torque cap in N·m.
struct JointMotor2D {
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;
    void Fields(FieldVisitor& v) {
        SR_FIELD(v, motorSpeed);
        SR_FIELD(v, maxMotorTorque);
    }
};

// What an area effector pushes: the body's centre of mass, or the collider's centre.
enum class EffectorForceTarget2D { Rigidbody = 0, Collider = 1 };

}  // namespace engine
