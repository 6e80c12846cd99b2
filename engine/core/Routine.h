#pragma once
// Resumable routines (C++20 coroutines) owned by a component:
//
//   Routine Blink() {
//       while (true) {
//           co_await Wait::Seconds(0.5f);   // scaled time: a time scale of 0 holds it
//           Toggle();
//       }
//   }
//   StartRoutine(Blink());
//
// A started routine runs at once up to its first wait. Waits resume after the frame's Updates
// (NextFrame, Seconds, Until/While, another routine), at the end of the frame (EndOfFrame) or
// after the next physics step (FixedUpdate). A routine stops when its owner's object is destroyed
// or deactivated, or by handle.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
// The browser build's standard library still keeps coroutines under experimental.
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/InlineFunction.h"

namespace engine {

struct RoutineHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t {
    None,
    NextFrame,
    Seconds,
    SecondsRealtime,
    EndOfFrame,
    FixedUpdate,
    Until,
    Routine
};

namespace detail {
// The size of the routine frame the pool handed out last; its promise keeps it.
inline thread_local std::size_t t_frameBytes = 0;
}  // namespace detail

class Routine {
  public:
    struct promise_type {
        std::size_t frameBytes = detail::t_frameBytes;
        WaitKind kind = WaitKind::None;
        double wakeTime = 0;
        InlineFunction<bool()> condition;  // Until: resume when true
        uint32_t awaitedRoutine = 0;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Routine frames come from a recycling pool: fights start one per hit.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle Release() { return std::exchange(h_, {}); }
    std::size_t frameBytes() const { return h_ ? h_.promise().frameBytes : 0; }

  private:
    Handle h_{};
};

// Keeps frames ready for `count` routines of the function that made `sample` (dropped unstarted),
// so that up to that many running at once take nothing from the heap; the current engine's
// scheduler keeps room for them too. Given back when destroyed. A copy holds nothing: a copied
// component makes its own.
class RoutineReservation {
  public:
    RoutineReservation() = default;
    RoutineReservation(Routine sample, int count);
    RoutineReservation(const RoutineReservation&) noexcept {}
    RoutineReservation& operator=(const RoutineReservation& o) {
        if (this != &o) Give();
        return *this;
    }
    RoutineReservation(RoutineReservation&& o) noexcept
        : bytes_(std::exchange(o.bytes_, 0)), count_(std::exchange(o.count_, 0)) {}
    RoutineReservation& operator=(RoutineReservation&& o) noexcept {
        if (this != &o) {
            Give();
            bytes_ = std::exchange(o.bytes_, 0);
            count_ = std::exchange(o.count_, 0);
        }
        return *this;
    }
    ~RoutineReservation() { Give(); }

    // Routines reserved for all together; the scheduler keeps room for this many.
    static std::size_t Total();

  private:
    void Give() noexcept;
    std::size_t bytes_ = 0;
    int count_ = 0;
};

namespace detail {
double CurrentScaledTime();
double CurrentUnscaledTime();

struct WaitAwaiter {
    WaitKind kind;
    float seconds = 0;
    InlineFunction<bool()> condition;
    uint32_t routine = 0;

    // Always suspends: like the usual engine, even a wait that is already over costs a frame.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.kind = kind;
        if (kind == WaitKind::Seconds) p.wakeTime = CurrentScaledTime() + seconds;
        if (kind == WaitKind::SecondsRealtime) p.wakeTime = CurrentUnscaledTime() + seconds;
        p.condition = std::move(condition);
        p.awaitedRoutine = routine;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

namespace Wait {
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}, 0};
}
inline detail::WaitAwaiter Seconds(float s) {
    return {WaitKind::Seconds, s, {}, 0};
}
inline detail::WaitAwaiter SecondsRealtime(float s) {
    return {WaitKind::SecondsRealtime, s, {}, 0};
}
inline detail::WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}, 0};
}
inline detail::WaitAwaiter FixedUpdate() {
    return {WaitKind::FixedUpdate, 0, {}, 0};
}
inline detail::WaitAwaiter Until(InlineFunction<bool()> f) {
    return {WaitKind::Until, 0, std::move(f), 0};
}
inline detail::WaitAwaiter While(InlineFunction<bool()> f) {
    return {WaitKind::Until, 0, [g = std::move(f)] { return !g(); }, 0};
}
// Waits until another routine has finished (or was stopped).
inline detail::WaitAwaiter For(RoutineHandle r) {
    return {WaitKind::Routine, 0, {}, r.id};
}
}  // namespace Wait

}  // namespace engine
