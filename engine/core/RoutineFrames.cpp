// Recycled memory for routine frames. A frame's size is fixed per routine function, and the
// game starts the same few routines over and over (a blood flash per hit), so blocks are kept
// by size class and handed out again instead of going back to the heap. A reservation makes a
// class's blocks up front, for routines that many objects may run at once.
#include <cstdlib>
#include <mutex>
#include <new>

#include "engine/core/Engine.h"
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
    std::size_t count[kClasses] = {};     // free blocks
    std::size_t inUse[kClasses] = {};     // blocks handed out
    std::size_t reserved[kClasses] = {};  // blocks kept whatever kKeepPerClass says
    std::size_t reservedTotal = 0;
};

FramePool& Pool() {
    static FramePool* pool = new FramePool;  // never destroyed: frames may be freed at exit
    return *pool;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

bool Keeps(const FramePool& pool, std::size_t c) {
    return pool.count[c] < kKeepPerClass || pool.count[c] + pool.inUse[c] < pool.reserved[c];
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    detail::t_frameBytes = size;
    std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    FramePool& pool = Pool();
    {
        std::lock_guard lock(pool.mutex);
        ++pool.inUse[c];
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
        --pool.inUse[c];
        if (Keeps(pool, c)) {
            auto* b = static_cast<FreeBlock*>(frame);
            b->next = pool.free[c];
            pool.free[c] = b;
            ++pool.count[c];
            return;
        }
    }
    ::operator delete(frame);
}

RoutineReservation::RoutineReservation(Routine sample, int count) {
    const std::size_t bytes = sample.frameBytes();
    sample = Routine();  // its frame is the first one kept
    const std::size_t c = ClassOf(bytes);
    if (bytes == 0 || count <= 0 || c >= kClasses) return;
    bytes_ = bytes;
    count_ = count;
    FramePool& pool = Pool();
    {
        std::lock_guard lock(pool.mutex);
        pool.reserved[c] += static_cast<std::size_t>(count);
        pool.reservedTotal += static_cast<std::size_t>(count);
        // One more than reserved: a routine started while all of them run, that ends at once.
        while (pool.count[c] + pool.inUse[c] < pool.reserved[c] + 1) {
            auto* b = static_cast<FreeBlock*>(::operator new((c + 1) * kGranule));
            b->next = pool.free[c];
            pool.free[c] = b;
            ++pool.count[c];
        }
    }
    if (Engine::HasCurrent()) Engine::Current().routines().Reserve(Total());
}

void RoutineReservation::Give() noexcept {
    if (count_ == 0) return;
    const std::size_t c = ClassOf(bytes_);
    FramePool& pool = Pool();
    std::lock_guard lock(pool.mutex);
    pool.reserved[c] -= static_cast<std::size_t>(count_);
    pool.reservedTotal -= static_cast<std::size_t>(count_);
    while (pool.free[c] && pool.count[c] > kKeepPerClass &&
           pool.count[c] + pool.inUse[c] > pool.reserved[c] + 1) {
        FreeBlock* b = pool.free[c];
        pool.free[c] = b->next;
        --pool.count[c];
        ::operator delete(b);
    }
    bytes_ = 0;
    count_ = 0;
}

std::size_t RoutineReservation::Total() {
    FramePool& pool = Pool();
    std::lock_guard lock(pool.mutex);
    return pool.reservedTotal;
}

}  // namespace engine
