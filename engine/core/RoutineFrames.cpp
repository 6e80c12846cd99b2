// Recycled memory for routine frames. A frame's size is fixed per routine function, and the
// game starts the same few routines over and over (a blood flash per hit), so blocks are kept
// by size class and handed out again instead of going back to the heap.
#include <cstdlib>
#include <mutex>
#include <new>

#include "engine/core/Routine.h"

namespace engine {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;        // frames up to 2 KiB are recycled
constexpr std::size_t kKeepPerClass = 256;  // more free blocks than this go back to the heap

struct FreeBlock {
    FreeBlock* next;
};

struct FramePool {
    std::mutex mutex;  // routines run on the game thread; the lock just keeps other threads safe
    FreeBlock* free[kClasses] = {};
    std::size_t count[kClasses] = {};
};

FramePool& Pool() {
    static FramePool* pool = new FramePool;  // never destroyed: frames may be freed at exit
    return *pool;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    FramePool& pool = Pool();
    {
        std::lock_guard lock(pool.mutex);
        if (FreeBlock* b = pool.free[c]) {
            pool.free[c] = b->next;
            --pool.count[c];
            return b;
        }
    }
    return ::operator new((c + 1) * kGranule);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    FramePool& pool = Pool();
    {
        std::lock_guard lock(pool.mutex);
        if (pool.count[c] < kKeepPerClass) {
            auto* b = static_cast<FreeBlock*>(frame);
            b->next = pool.free[c];
            pool.free[c] = b;
            ++pool.count[c];
            return;
        }
    }
    ::operator delete(frame);
}

}  // namespace engine
