/*
 * Replaces the plain and array forms of global new and delete with malloc and free, so that
 * allocations can be counted. Both forms of new go through Allocate, which bumps the counter and,
 * while tracing is on and the print budget lasts, calls PrintStack before it takes the memory.
 * TraceAllocations opens and closes the traced stretch, and AllocationCount reads a running total
 * that is not reset here, so callers compare two readings.
 */
#include "AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_tracing{false};
std::atomic<int> g_traceLeft{0};
bool g_envRead = false;
// Per thread, so an allocation made while printing does not print again, yet other threads are
// still reported.
thread_local bool t_printing = false;

void PrintStack(std::size_t n) {
    t_printing = true;  // backtrace_symbols_fd may allocate; those are not frames' allocations
    char head[96];
    const int len = std::snprintf(head, sizeof head, "--- allocation of %zu bytes in a timed frame:\n", n);
    if (len > 0) (void)!write(STDERR_FILENO, head, static_cast<std::size_t>(len));
    void* frames[40];
    const int depth = backtrace(frames, 40);
    if (depth > 2) backtrace_symbols_fd(frames + 2, depth - 2, STDERR_FILENO);  // past us and new
    t_printing = false;
}

void* Allocate(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_tracing.load(std::memory_order_relaxed) && !t_printing &&
        g_traceLeft.load(std::memory_order_relaxed) > 0) {
        g_traceLeft.fetch_sub(1, std::memory_order_relaxed);
        PrintStack(n);
    }
    // malloc(0) may return null, which would look like a failure here, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // our new is malloc, so free matches
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace bench {

long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

// The first call fixes the print budget from the environment. With a value of 3, three stacks are
// printed, and later calls with true leave tracing off.
void TraceAllocations(bool on) {
    if (!g_envRead) {
        g_envRead = true;
        const char* env = std::getenv("SR_BENCH_ALLOC_TRACE");
        const int n = env ? std::atoi(env) : 0;
        if (n > 0) {
            void* warm[1];
            backtrace(warm, 1);  // its first call loads the unwinder: not inside a frame
        }
        g_traceLeft.store(n > 0 ? n : 0, std::memory_order_relaxed);
    }
    g_tracing.store(on && g_traceLeft.load(std::memory_order_relaxed) > 0, std::memory_order_relaxed);
}

}  // namespace bench
