/*
 * Replaces the global operator new and delete with malloc and free, and adds to a shared total
 * while at least one CountAllocations scope is open.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
// A depth and not a flag, so nested scopes work.
std::atomic<int> g_counting{0};
}  // namespace

void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    // Counted once, by the single-object form.
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace ui_test {

long AllocationCount() {
    return g_allocations.load();
}
CountAllocations::CountAllocations() : start_(AllocationCount()) {
    g_counting.fetch_add(1);
}
CountAllocations::~CountAllocations() {
    g_counting.fetch_sub(1);
}
long CountAllocations::count() const {
    return AllocationCount() - start_;
}

}  // namespace ui_test
