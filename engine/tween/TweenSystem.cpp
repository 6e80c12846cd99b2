/*
 * Create fills a pool entry and appends its slot to order_; each Advance walks order_ and has Step
 * take the entry through its delay, CaptureStart and then Apply. Ending a tween, from Step or a
 * Cancel, just clears live and sets ended_. The slot stays in order_ until Recycle, at the end of
 * an Advance, compacts the list and frees it. Callbacks may cancel tweens or destroy owners, so
 * Step checks Alive again before it carries on after one.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Unclamped, so that back and elastic curves overshoot; the ends are exact.
float Mix(float a, float b, float k) {
    // The formula alone can miss b through rounding: from 100000000 to 1 the float difference
    // rounds to -100000000, and k = 1 would give 0.
    if (k == 1.0f) return b;
    if (k == 0.0f) return a;
    return a + (b - a) * k;
}
Vector3 Mix(Vector3 a, Vector3 b, float k) {
    return {Mix(a.x, b.x, k), Mix(a.y, b.y, k), Mix(a.z, b.z, k)};
}

// Easing::Evaluate with the common curve done here.
float Eased(Ease ease, float t) {
    if (ease != Ease::Linear) return Easing::Evaluate(ease, t);
    return t > 0.0f ? (t >= 1.0f ? 1.0f : t) : 0.0f;  // NaN gives 0, as there
}

// A play counts as finished this close to its end, so float frame times never cost an extra frame.
constexpr double kEndTolerance = 1e-6;

}  // namespace

void TweenSystem::AfterUpdate(float dt) {
    Advance(dt, Time::unscaledDeltaTime());
}

TweenHandle TweenSystem::Create(Kind kind, GameObject* owner, float seconds, Vector3 to,
                                TweenProgress progress, TweenCallback onComplete, Vector3 from) {
    // The slot freed last is reused first; the pool grows only when none is free and never
    // shrinks.
    int slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int>(pool_.size());
        pool_.push_back(std::make_unique<Entry>());
    }
    Entry& e = *pool_[static_cast<size_t>(slot)];
    e.id = nextId_;
    // Ids wrap from 0x7fffffff back to 1 and so stay positive, as the lookups treat zero and below
    // as no tween.
    nextId_ = nextId_ == 0x7fffffff ? 1 : nextId_ + 1;
    e.kind = kind;
    e.live = true;
    e.started = false;
    // Remembered apart from the reference: once the owner is destroyed, an empty reference alone
    // would make this look like a free-standing tween.
    e.hasOwner = owner != nullptr;
    e.ignoreTimeScale = false;
    e.pingPong = false;
    e.ease = Ease::Linear;
    e.owner = owner;
    e.delay = 0;
    e.duration = seconds > 0.0f ? seconds : 0.0f;  // NaN and negatives: done on the next advance
    e.elapsed = 0;
    e.plays = 1;
    e.played = 0;
    e.from = from;
    e.to = to;
    // onStart and onUpdate need no reset here: a new entry has none, and Recycle has cleared those
    // of a reused one.
    e.progress = std::move(progress);
    e.onComplete = std::move(onComplete);
    order_.push_back(slot);
    return TweenHandle(this, e.id, slot);
}

TweenSystem::Entry* TweenSystem::Find(int id, int slot) {
    return const_cast<Entry*>(std::as_const(*this).Find(id, slot));
}

const TweenSystem::Entry* TweenSystem::Find(int id, int slot) const {
    if (id <= 0 || slot < 0 || static_cast<size_t>(slot) >= pool_.size()) return nullptr;
    const Entry& e = *pool_[static_cast<size_t>(slot)];
    // A reused slot carries a new id, so a handle to its earlier tween fails this test instead of
    // reaching the new one.
    return (e.live && e.id == id) ? &e : nullptr;
}

const TweenSystem::Entry* TweenSystem::FindLive(int id) const {
    if (id <= 0) return nullptr;
    for (int slot : order_) {
        const Entry& e = *pool_[static_cast<size_t>(slot)];
        // An ended entry keeps its id until Recycle, so the match may already be dead.
        if (e.id == id) return e.live ? &e : nullptr;
    }
    return nullptr;
}

void TweenSystem::Cancel(int id) {
    if (auto* e = FindLive(id)) End(*const_cast<Entry*>(e));
}

void TweenSystem::Cancel(const TweenHandle& tween) {
    if (auto* e = Find(tween.id(), tween.slot())) End(*e);
}

void TweenSystem::Cancel(const GameObject* owner) {
    if (!owner) return;  // free-standing tweens are not "tied to nothing"
    // End only sets flags and leaves order_ alone, so entries can be ended while the list is
    // walked.
    for (int slot : order_) {
        Entry& e = *pool_[static_cast<size_t>(slot)];
        if (e.live && e.hasOwner && e.owner.get() == owner) End(e);
    }
}

void TweenSystem::CancelAll() {
    // When called from a callback, this also ends tweens created earlier in the same advance, as
    // they are already in order_.
    for (int slot : order_) End(*pool_[static_cast<size_t>(slot)]);
}

bool TweenSystem::IsTweening(const GameObject* owner) const {
    if (!owner) return false;
    for (int slot : order_) {
        const Entry& e = *pool_[static_cast<size_t>(slot)];
        if (Alive(e) && e.hasOwner && e.owner.get() == owner) return true;
    }
    return false;
}

bool TweenSystem::IsAnimating(const GameObject* owner) const {
    if (!owner) return false;
    for (int slot : order_) {
        const Entry& e = *pool_[static_cast<size_t>(slot)];
        if (Alive(e) && e.hasOwner && e.kind != Kind::Call && e.owner.get() == owner) return true;
    }
    return false;
}

bool TweenSystem::IsTweening(int id) const {
    const Entry* e = FindLive(id);
    return e && Alive(*e);
}

bool TweenSystem::IsTweening(const TweenHandle& tween) const {
    const Entry* e = Find(tween.id(), tween.slot());
    return e && Alive(*e);
}

// Leaves out tweens whose owner is gone, even before Step has marked them as ended.
int TweenSystem::liveCount() const {
    int n = 0;
    for (int slot : order_)
        if (Alive(*pool_[static_cast<size_t>(slot)])) ++n;
    return n;
}

void TweenSystem::Advance(float scaledDt, float unscaledDt) {
    advancing_ = true;
    // Tweens created by callbacks during this loop are appended and wait for the next advance.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        // Indexed rather than iterated, because a callback that creates a tween can reallocate
        // order_; e stays valid behind its unique_ptr.
        Entry& e = *pool_[static_cast<size_t>(order_[i])];
        // A callback of an earlier tween may have cancelled this one during the same pass.
        if (e.live) Step(e, e.ignoreTimeScale ? unscaledDt : scaledDt);
    }
    // Has to be cleared first, or Recycle returns without doing anything.
    advancing_ = false;
    Recycle();
}

void TweenSystem::Step(Entry& e, float dt) {
    if (!Alive(e)) {  // the owner is gone: stop without a word
        End(e);
        return;
    }
    // NaN and negative times become 0; a step of 0 still completes a zero-length tween.
    double step = dt > 0.0f ? dt : 0.0f;
    if (!e.started) {
        if (e.delay > step + kEndTolerance) {
            e.delay -= static_cast<float>(step);
            return;
        }
        // Time left over from the delay counts toward the first play: a delay of 0.25 and a step
        // of 0.375 start the tween 0.125 s in.
        step = std::max(0.0, step - e.delay);
        e.delay = 0;
        e.started = true;
        // Taken before onStart, so moving the object in that callback does not change the start
        // value. Later plays reuse the same one.
        CaptureStart(e);
        if (e.onStart) {
            e.onStart();
            // onStart may have cancelled this tween or destroyed its owner, which Apply would
            // dereference.
            if (!Alive(e)) return;
        }
    }
    e.elapsed += step;
    // One long step can finish several plays. With a duration of 0.25, three plays and 0.625
    // elapsed, two plays end (leaving 0.375, then 0.125) and the third is applied at t = 0.5.
    for (;;) {
        // The second, fourth and later even plays run backwards, so an even number of plays
        // finishes at the start value.
        bool backward = e.pingPong && (e.played % 2 == 1);
        if (e.elapsed + kEndTolerance < e.duration) {
            float t = static_cast<float>(e.elapsed / e.duration);
            // Time is mirrored before easing, so the way back retraces the same curve in reverse.
            Apply(e, Eased(e.ease, backward ? 1.0f - t : t));
            return;
        }
        // One play ends; land exactly on its end value.
        Apply(e, backward ? 0.0f : 1.0f);
        if (!Alive(e)) return;
        ++e.played;
        if (e.plays >= 0 && e.played >= e.plays) {
            End(e);  // before the callback: it may start a new tween on the same object
            // The entry is dead by now, but advancing_ holds Recycle off, so the callback is not
            // cleared while it runs.
            if (e.onComplete) e.onComplete();
            return;
        }
        if (e.duration <= 0.0f) {  // a zero-length loop plays once per advance
            e.elapsed = 0;
            return;
        }
        // The tolerance can end a play slightly early; without the clamp the next one would begin
        // with negative time.
        e.elapsed = std::max(0.0, e.elapsed - e.duration);
    }
}

void TweenSystem::CaptureStart(Entry& e) {
    // These kinds keep the from value given to Create and may have no owner to read.
    if (e.kind == Kind::Call || e.kind == Kind::Value || e.kind == Kind::FloatValue) return;
    Transform* t = e.owner->transform();
    switch (e.kind) {
        case Kind::Move:
            e.from = t->position();
            break;
        case Kind::MoveLocal:
        case Kind::Scale:
            e.from = e.kind == Kind::Scale ? t->localScale() : t->localPosition();
            break;
        case Kind::MoveX:
        case Kind::MoveY:
            e.from = t->position();
            break;
        case Kind::Rotate:
            e.from = {0, 0, t->localRotation()};
            break;
        default:
            break;
    }
}

void TweenSystem::Apply(Entry& e, float k) {
    switch (e.kind) {
        case Kind::Call:
            // A call writes nothing; its duration just times onComplete.
            break;
        case Kind::Value:
            if (e.progress) e.progress(k);
            break;
        case Kind::FloatValue:
            if (e.progress) e.progress(Mix(e.from.x, e.to.x, k));
            break;
        case Kind::Move:
            e.owner->transform()->setPosition(Mix(e.from, e.to, k));
            break;
        case Kind::MoveLocal:
            e.owner->transform()->setLocalPosition(Mix(e.from, e.to, k));
            break;
        case Kind::MoveX: {
            Transform* t = e.owner->transform();
            // Reading the position afresh keeps the current y and z, so a MoveX and a MoveY can
            // run on one object together.
            Vector3 p = t->position();
            p.x = Mix(e.from.x, e.to.x, k);
            t->setPosition(p);
            break;
        }
        case Kind::MoveY: {
            Transform* t = e.owner->transform();
            Vector3 p = t->position();
            p.y = Mix(e.from.y, e.to.y, k);
            t->setPosition(p);
            break;
        }
        case Kind::Scale:
            e.owner->transform()->setLocalScale(Mix(e.from, e.to, k));
            break;
        case Kind::Rotate:
            e.owner->transform()->setLocalRotation(Mix(e.from.z, e.to.z, k));
            break;
    }
    // The progress callback may have cancelled the tween, and then no further callback is allowed.
    if (e.onUpdate && Alive(e)) e.onUpdate(k);
}

void TweenSystem::Recycle() {
    // Recycling during the advance would clear a callback that is still running and shift the
    // slots Advance is indexing.
    if (advancing_ || !ended_) return;
    ended_ = false;
    size_t kept = 0;
    for (size_t i = 0; i < order_.size(); ++i) {
        int slot = order_[i];
        Entry& e = *pool_[static_cast<size_t>(slot)];
        if (e.live) {
            // kept never passes i, so compacting in place overwrites only slots already read and
            // preserves creation order.
            order_[kept++] = slot;
            continue;
        }
        // Drop what the callbacks captured now, not when the slot is next used.
        e.progress = nullptr;
        e.onStart = nullptr;
        e.onUpdate = nullptr;
        e.onComplete = nullptr;
        e.owner = nullptr;
        e.id = 0;
        free_.push_back(slot);
    }
    order_.resize(kept);
}

}  // namespace engine
