#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the eased progress.
// Every curve gives exactly 0 at 0 and exactly 1 at 1, so a finished tween lands on its target;
// back and elastic overshoot 1 on the way.
namespace engine {

enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    SineIn,
    SineOut,
    SineInOut,
    BackOut,
    ElasticOut,
    BounceOut,
};

class Easing {
  public:
    // `t` outside 0..1 is clamped.
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
