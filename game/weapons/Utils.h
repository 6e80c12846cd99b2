#pragma once
// Small shared helpers of the weapon family: the one push every weapon and explosive uses, and
// a few screen, angle and visibility tests.
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {
class Camera;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
}  // namespace engine

namespace Utilities {

class Utils {
  public:
    // Pushes `body` away from `expPosition` with an impulse of `expForce` plus a spin of
    // dir.x × expForce (counter-clockwise positive). The push is the same at any distance;
    // `expRadius` is accepted for the callers' symmetry and has no effect.
    static void AddExplosionForce(engine::Rigidbody2D* body, float expForce, engine::Vector2 expPosition,
                                  float expRadius);

    // What lies under a screen point seen through the main camera. The camera is orthographic
    // and the play field flat, so the ray along the view axis meets whatever collider contains
    // the point; only layers in `mask` count. Empty record without a camera or a hit.
    static engine::RaycastHit2D GetWorldPoint(engine::Vector2 screenPoint, int mask);

    // Signed angle in degrees (-180..180) from the positive x axis to vec2 - vec1.
    static float AngleBetweenVector2(engine::Vector2 vec1, engine::Vector2 vec2);

    // True when an interface element lies under the screen position.
    static bool IsPointerOverUIObject(engine::Vector2 inputPos);

    // threshold > 0: |a - b| <= threshold. Otherwise a relative test scaled by the larger value.
    static bool FastApproximately(float a, float b, float threshold);

    // With `invert`, both hinge limits become -|limit| (a mirrored limb bends the other way).
    static void SetLimitAngles(engine::HingeJoint2D* joint, bool invert);

    // True when the object lies inside the camera's view and not behind it.
    static bool IsVisibleToCamera(const engine::GameObject* object, const engine::Camera* camera);
};

}  // namespace Utilities
