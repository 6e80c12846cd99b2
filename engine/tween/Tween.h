#pragma once
// The game's tweening service: value, move, scale and rotate tweens, delayed calls, cancelling.
// Everything runs on the current engine's TweenSystem (added on first use if the application has
// not installed one) in scaled time, unless a tween asks to ignore the time scale.
//
// Object tweens (Move, Scale, Rotate) and anything started with an owner are tied to that object:
// they stop silently when it is destroyed, Cancel(object) ends them and IsTweening(object) sees
// them. Tweens and calls started without an owner are free-standing and survive scene changes.
// Object tweens read their start value when they start (after any delay).
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class GameObject;
class TweenSystem;

class Tween {
  public:
    // Value tweens: `onValue` receives the tweened value every step, the exact `to` at the end.
    static TweenHandle Value(float from, float to, float seconds, TweenProgress onValue);
    static TweenHandle Value(GameObject* owner, float from, float to, float seconds, TweenProgress onValue);
    static TweenHandle Value(GameObject* owner, Vector2 from, Vector2 to, float seconds,
                             std::function<void(Vector2)> onValue);
    static TweenHandle Value(GameObject* owner, Vector3 from, Vector3 to, float seconds,
                             std::function<void(Vector3)> onValue);
    static TweenHandle Value(GameObject* owner, Color from, Color to, float seconds,
                             std::function<void(Color)> onValue);

    // Object tweens; an absent target gives an empty handle (id 0) and a warning.
    static TweenHandle Move(GameObject* target, Vector3 worldPosition, float seconds);
    static TweenHandle MoveLocal(GameObject* target, Vector3 localPosition, float seconds);
    static TweenHandle MoveX(GameObject* target, float worldX, float seconds);
    static TweenHandle MoveY(GameObject* target, float worldY, float seconds);
    static TweenHandle Scale(GameObject* target, Vector3 localScale, float seconds);
    // Turns the local z angle straight to `localDegrees` (from 350 to 10 it turns back 340 degrees).
    static TweenHandle Rotate(GameObject* target, float localDegrees, float seconds);

    // Runs `fn` once after `seconds`; with an owner it is dropped if the owner is destroyed first.
    static TweenHandle DelayedCall(float seconds, TweenCallback fn);
    static TweenHandle DelayedCall(GameObject* owner, float seconds, TweenCallback fn);

    // A cancelled tween or call makes no further callbacks (onComplete included). Unknown and
    // finished ids are ignored.
    static void Cancel(int id);
    static void Cancel(const TweenHandle& tween);  // the same without searching for the id
    static void Cancel(GameObject* owner);
    static void CancelAll();
    static bool IsTweening(const GameObject* owner);
    static bool IsTweening(int id);
    static bool IsTweening(const TweenHandle& tween);

    static TweenSystem& System();
};

}  // namespace engine
