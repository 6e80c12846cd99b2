#pragma once
// Keeps the running routines of all components and resumes them at their wait moments.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Component* owner);
    void StopOwnedByObject(const GameObject* object);
    void StopAll();
    // Keeps room for `routines` running at once (and the routines nobody reserves for) so that
    // starting them takes nothing from the heap.
    void Reserve(size_t routines);
    bool IsRunning(uint32_t id) const;
    size_t count() const;

    // Resume points, called by the engine loop.
    void ResumeAfterUpdate(int frame, double scaledTime, double unscaledTime);
    void ResumeEndOfFrame();
    void ResumeAfterFixedStep();

  private:
    struct Entry {
        uint32_t id = 0;
        const Component* owner = nullptr;
        std::shared_ptr<ObjectHandle> ownerHandle;
        Routine::Handle h{};
        bool dead = false;
        bool running = false;
        int suspendFrame = 0;
    };
    void Resume(size_t index, int frame);
    void Compact();
    template <class Pred>
    void ResumeWhere(int frame, Pred ready);
    void Kill(Entry& e);
    // Keeps count of the routines waiting for a fixed step or the end of the frame, so that
    // those resume points need not look at every routine when none waits for them.
    void CountWait(const Entry& e, int change);

    std::vector<Entry> entries_;
    uint32_t nextId_ = 1;
    int depth_ = 0;         // > 0 while resuming; removal is deferred then
    bool anyDead_ = false;  // an entry ended or was stopped since the last compaction
    int fixedWaits_ = 0, endOfFrameWaits_ = 0;
};

}  // namespace engine
