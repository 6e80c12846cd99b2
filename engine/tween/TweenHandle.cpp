/*
 * Each option looks its tween up again by id and slot in the TweenSystem, writes one field of the
 * entry it finds and returns the same handle for chaining. A finished, cancelled or empty handle
 * finds no entry, so the call changes nothing.
 */
#include "engine/tween/TweenHandle.h"

#include <utility>

#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
float NonNegative(float v) {
    return v > 0.0f ? v : 0.0f;
}  // NaN and negatives become 0
}  // namespace

// The return leaves the calling option itself, so the lines after the macro can rely on e being a
// live entry.
#define SR_TWEEN_ENTRY()                                     \
    auto* e = system_ ? system_->Find(id_, slot_) : nullptr; \
    if (!e) return *this

TweenHandle& TweenHandle::WithEase(Ease ease) {
    SR_TWEEN_ENTRY();
    e->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::WithDelay(float seconds) {
    SR_TWEEN_ENTRY();
    // Step reads the delay only until the tween has started; a change after that has no effect.
    e->delay = NonNegative(seconds);
    return *this;
}

TweenHandle& TweenHandle::Repeat(int plays) {
    SR_TWEEN_ENTRY();
    // Zero counts as one play; a negative count is kept and never meets the end test in Step.
    e->plays = plays == 0 ? 1 : plays;
    return *this;
}

TweenHandle& TweenHandle::PingPong() {
    SR_TWEEN_ENTRY();
    e->pingPong = true;
    return *this;
}

TweenHandle& TweenHandle::IgnoreTimeScale() {
    SR_TWEEN_ENTRY();
    e->ignoreTimeScale = true;
    return *this;
}

TweenHandle& TweenHandle::OnStart(TweenCallback fn) {
    SR_TWEEN_ENTRY();
    e->onStart = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(TweenProgress fn) {
    SR_TWEEN_ENTRY();
    e->onUpdate = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(TweenCallback fn) {
    SR_TWEEN_ENTRY();
    e->onComplete = std::move(fn);
    return *this;
}

#undef SR_TWEEN_ENTRY

}  // namespace engine
