// The global allocation functions of this test binary are replaced by counting ones;
// counting is off unless a test turns it on.
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// AddressSanitizer brings its own allocation functions; replacing them there would mismatch.
#if defined(__SANITIZE_ADDRESS__)
#define SR_COUNT_ALLOCATIONS 0
#else
#define SR_COUNT_ALLOCATIONS 1
#endif

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

[[maybe_unused]] void* CountedAlloc(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

#if SR_COUNT_ALLOCATIONS
// clang-format off
void* operator new(std::size_t n) { return CountedAlloc(n); }
void* operator new[](std::size_t n) { return CountedAlloc(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// clang-format on
#endif

namespace render_test {
bool AllocationCountingAvailable() {
    return SR_COUNT_ALLOCATIONS != 0;
}
void StartCountingAllocations() {
    g_allocations = 0;
    g_counting = true;
}
long StopCountingAllocations() {
    g_counting = false;
    return g_allocations.load();
}
}  // namespace render_test
