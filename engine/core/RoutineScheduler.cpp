#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    Log::Error("a routine threw an exception; it is stopped");
}

namespace detail {
double CurrentScaledTime() {
    return Engine::HasCurrent() ? Engine::Current().clock().time : 0.0;
}
double CurrentUnscaledTime() {
    return Engine::HasCurrent() ? Engine::Current().clock().unscaledTime : 0.0;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.h) e.h.destroy();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint32_t id = nextId_++;
    entries_.push_back(Entry{id, owner, owner ? owner->handle() : nullptr, h});
    int frame = Engine::HasCurrent() ? Engine::Current().clock().frameCount : 0;
    Resume(entries_.size() - 1, frame);
    return {id};
}

void RoutineScheduler::CountWait(const Entry& e, int change) {
    const WaitKind kind = e.h.promise().kind;
    if (kind == WaitKind::FixedUpdate)
        fixedWaits_ += change;
    else if (kind == WaitKind::EndOfFrame)
        endOfFrameWaits_ += change;
}

void RoutineScheduler::Kill(Entry& e) {
    e.dead = true;
    anyDead_ = true;
    if (!e.running && e.h) {
        CountWait(e, -1);
        e.h.destroy();
        e.h = {};
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.id == handle.id && !e.dead) Kill(e);
    Compact();
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner && !e.dead) Kill(e);
    Compact();
}

void RoutineScheduler::StopOwnedByObject(const GameObject* object) {
    for (auto& e : entries_) {
        if (e.dead) continue;
        bool ownerAlive = e.ownerHandle && e.ownerHandle->object;
        if (!ownerAlive || e.owner->gameObject() == object) Kill(e);
    }
    Compact();
}

void RoutineScheduler::StopAll() {
    for (auto& e : entries_)
        if (!e.dead) Kill(e);
    Compact();
}

void RoutineScheduler::Reserve(size_t routines) {
    constexpr size_t kUnreserved = 64;  // the fighters' AI, the HUD, the match's own
    // Ended entries linger until the resume pass is over, so room for twice as many.
    const size_t want = 2 * (routines + kUnreserved);
    if (entries_.capacity() < want) entries_.reserve(want);
}

bool RoutineScheduler::IsRunning(uint32_t id) const {
    for (auto& e : entries_)
        if (e.id == id) return !e.dead;
    return false;
}

size_t RoutineScheduler::count() const {
    size_t n = 0;
    for (auto& e : entries_) n += !e.dead;
    return n;
}

void RoutineScheduler::Resume(size_t index, int frame) {
    {
        Entry& e = entries_[index];
        if (e.dead) return;
        if (e.ownerHandle && !e.ownerHandle->object) {
            Kill(e);
            return;
        }
        e.running = true;
        CountWait(e, -1);
        e.h.promise().kind = WaitKind::None;
        e.h.promise().condition = nullptr;
    }
    Routine::Handle h = entries_[index].h;
    ++depth_;
    h.resume();  // may start routines (entries_ grows) or stop this one
    --depth_;
    Entry& e = entries_[index];
    e.running = false;
    e.suspendFrame = frame;
    if (h.done() || e.dead) {
        h.destroy();
        e.h = {};
        e.dead = true;
        anyDead_ = true;
    } else {
        CountWait(e, +1);
    }
}

template <class Pred>
void RoutineScheduler::ResumeWhere(int frame, Pred ready) {
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.dead || e.running || !e.h) continue;
        if (ready(e, e.h.promise())) Resume(i, frame);
    }
    Compact();
}

void RoutineScheduler::ResumeAfterUpdate(int frame, double scaledTime, double unscaledTime) {
    ResumeWhere(frame, [&](const Entry& e, Routine::promise_type& p) {
        if (frame <= e.suspendFrame) return false;
        switch (p.kind) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::Seconds:
                return scaledTime >= p.wakeTime;
            case WaitKind::SecondsRealtime:
                return unscaledTime >= p.wakeTime;
            case WaitKind::Until:
                return !p.condition || p.condition();
            case WaitKind::Routine:
                return !IsRunning(p.awaitedRoutine);
            default:
                return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (endOfFrameWaits_ == 0) return Compact();
    int frame = Engine::HasCurrent() ? Engine::Current().clock().frameCount : 0;
    ResumeWhere(frame, [](const Entry&, Routine::promise_type& p) { return p.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::ResumeAfterFixedStep() {
    if (fixedWaits_ == 0) return Compact();
    int frame = Engine::HasCurrent() ? Engine::Current().clock().frameCount : 0;
    ResumeWhere(frame,
                [](const Entry&, Routine::promise_type& p) { return p.kind == WaitKind::FixedUpdate; });
}

void RoutineScheduler::Compact() {
    if (depth_ > 0 || !anyDead_) return;
    anyDead_ = false;
    std::erase_if(entries_, [this](const Entry& e) {
        if (!e.dead) return false;
        if (e.h) anyDead_ = true;  // still holds its frame: it goes on a later pass
        return !e.h;
    });
}

}  // namespace engine
