#pragma once
// What a tween start returns: its id plus chainable options. Set the options right away, before
// the next frame; keep id() (or the handle as an int) to cancel or query the tween later.
// Options on an empty handle (a tween that could not start) or a finished tween do nothing.
#include "engine/core/InlineFunction.h"
#include "engine/tween/Easing.h"

namespace engine {

// Tween callbacks keep small captures (a Ref or two) inside the tween, with no heap block.
using TweenCallback = InlineFunction<void()>;
using TweenProgress = InlineFunction<void(float), 64>;

class TweenSystem;

class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(TweenSystem* system, int id, int slot) : system_(system), id_(id), slot_(slot) {}

    int id() const { return id_; }        // 0 for an empty handle; ids start at 1
    int slot() const { return slot_; }    // where the tween sits in its system's pool
    operator int() const { return id_; }  // NOLINT: lets callers store the id directly

    TweenHandle& WithEase(Ease ease);
    TweenHandle& WithDelay(float seconds);
    // Plays the tween `plays` times in all (1 by default); a negative count repeats for ever.
    TweenHandle& Repeat(int plays);
    TweenHandle& Loop() { return Repeat(-1); }
    // Every second play runs backwards, so a repeated tween swings to and fro.
    TweenHandle& PingPong();
    // Advances with the unscaled frame time, so it runs during a pause (time scale 0).
    TweenHandle& IgnoreTimeScale();
    TweenHandle& OnStart(TweenCallback fn);     // once, when the delay is over
    TweenHandle& OnUpdate(TweenProgress fn);    // each step, with the eased progress
    TweenHandle& OnComplete(TweenCallback fn);  // after the last play; not on cancel

  private:
    TweenSystem* system_ = nullptr;
    int id_ = 0;
    int slot_ = -1;
};

}  // namespace engine
