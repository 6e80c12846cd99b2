#pragma once
// The engine: owns the scenes, the clock, the routines and the systems, and runs the frame.
//
// One frame (Tick):
//   1. systems BeginFrame (input)
//   2. Start for components that have not started
//   3. up to 8 fixed steps while the accumulator of scaled time holds a step:
//        FixedUpdate, systems FixedStep (physics, contacts), FixedUpdate routines
//   4. Start for components created during the steps
//   5. Update
//   6. routines resume (next frame, seconds, until, awaited routines)
//   7. systems AfterUpdate (tweens)
//   8. LateUpdate, systems AfterLateUpdate
//   9. systems Draw
//  10. end of frame: end-of-frame routines, delayed destroys that are due, pending destroys
//      (OnDisable, OnDestroy, then the object is gone), pending scene load, systems EndFrame
// Objects made during any of these get Awake and OnEnable at once and Start before their first
// step or Update. Objects destroyed are skipped by every later call of the frame.
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/FrameClock.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;

class Engine {
  public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Asked for thousands of times a frame: kept inline.
    static Engine& Current() {
        assert(current_ && "no engine is running");
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }

    // Runs one frame of `unscaledDt` seconds (a headless frame is exactly 1/60 s).
    void Tick(float unscaledDt);
    void RunFrames(int frames, float dt = 1.0f / 60.0f);
    // A frame that shows without playing: input and the interface are handled, systems finish
    // and draw, but no time passes, no component updates and nothing steps (a replay held by
    // its viewer). The frame count and the game's time stay; the unscaled time passes.
    void TickHeld(float unscaledDt);
    // True while a frame (Tick or TickHeld) runs.
    bool inFrame() const { return inTick_; }
    // How many game frames a window's display frame plays when `due` are due: a replay's viewer
    // holds (0), steps or doubles the pace without changing what a frame does. None: `due`.
    void SetPace(std::function<int(int)> pace) { pace_ = std::move(pace); }
    int Pace(int due) const { return pace_ ? pace_(due) : due; }

    // Systems (owned); added once at start-up.
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        ++systemsVersion_;
        return raw;
    }
    // Looked up many times a frame (every tween made, every sound): the answer is kept per
    // type until an engine or a system comes or goes.
    template <class T>
    T* GetSystem() const {
        struct Cached {
            uint64_t version = 0;
            const Engine* engine = nullptr;
            T* system = nullptr;
        };
        static Cached cached;
        if (cached.version == systemsVersion_ && cached.engine == this) return cached.system;
        T* found = nullptr;
        for (auto& s : systems_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        cached = {systemsVersion_, this, found};
        return found;
    }

    // Application events.
    void Quit();  // OnApplicationQuit to every component, then quitRequested() is true
    bool quitRequested() const { return quitRequested_; }
    void SetApplicationPaused(bool paused);

    RoutineScheduler& routines() { return routines_; }
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    Scene& templateStore() { return *templates_; }

    // Destruction (see Destroy in Objects.h).
    void Destroy(Object* object, float delay);
    void DestroyImmediate(Object* object);

    // Component lists, in creation order; used by queries.
    const std::vector<Component*>& liveComponents() const { return components_; }
    // Changes whenever an engine comes or goes, or the list of an engine other than the current
    // one loses components; in between, the list only grows at its end, or loses components
    // while the hooks below hear of it. Type queries keep their results and look only at the
    // new tail.
    static uint64_t componentsEpoch() { return componentsEpoch_; }
    // Called when the current engine's list is about to lose the components at `removed`
    // (ascending positions; they are still alive): a type query drops them from its result and
    // moves its scan position back by as many as stood before it.
    using CompactionHook = void (*)(const std::vector<uint32_t>& removed);
    static void AddCompactionHook(CompactionHook hook);
    static bool IsDestroyed(const Component* c);

    // Time state (read through Time).
    using Clock = FrameClock;
    Clock& clock() { return clock_; }

    // Scene loading (SceneManager forwards here).
    void SetBuildList(std::vector<SceneDefinition> scenes);
    const std::vector<SceneDefinition>& buildList() const { return buildList_; }
    bool RequestLoad(int buildIndex);
    bool isLoadPending() const { return pendingLoad_ >= 0; }
    // Loads a scene now (start-up, tests). Same as a load at the end of a frame.
    void LoadSceneNow(int buildIndex);

    // While a batch is open, new components get Awake/OnEnable only when the outermost batch
    // closes, in creation order: scene builds and template copies use it so that every object
    // of the batch exists (and has its fields set) before the first Awake.
    class ActivationBatch {
      public:
        ActivationBatch();
        ~ActivationBatch();
        ActivationBatch(const ActivationBatch&) = delete;
        ActivationBatch& operator=(const ActivationBatch&) = delete;
    };
    bool activationDeferred() const { return batchDepth_ > 0; }

    // A copy taken again from a pool gets its frame calls from the next start pass on, as a
    // new copy does: none in the frame that took it, however the lists are ordered. Its
    // components are not started a second time (a reused copy resets itself in OnEnable).
    // With `asNew` its components also leave their places in the per-moment lists and the
    // start order for the ones a new copy would take: after everything made before it.
    void ResumeAtNextStart(GameObject* root, bool asNew = false);
    // Hands `object` to `release` at the end of this frame, in turn with the destroys asked for
    // before and after it: a pool takes a spent copy back where a destroy would have removed
    // it, so bodies leave the world in the same order either way. With `hide` the object is
    // out of the frame at once, as a destroyed one is: no later call, contact or search of the
    // frame sees it (its bodies stay in the world until the hand-over).
    void ReleaseAtFrameEnd(GameObject* object, void (*release)(GameObject*), bool hide = false);

    // Internal: called by GameObject / Component.
    void RegisterComponent(Component* c);
    void ActivateComponent(Component* c);    // Awake (once) and OnEnable
    void DeactivateComponent(Component* c);  // OnDisable
    void ObjectActivated(GameObject* o);
    void ObjectWoke(GameObject* o);      // o became active in its hierarchy
    void MarkLive(Component* c);         // c may have become active and enabled (wakes it)
    void LeaveLiveLists(Component* c);   // c sleeps (Component::SleepFrameCalls)
    void NoteSwitchedOff(Component* c);  // c may have stopped being active and enabled
    void ObjectDeactivated(GameObject* o);
    void MoveToScene(GameObject* root, Scene& scene);

  private:
    void RunStarts();
    void FlushDestroys();
    void DestroyObjectNow(GameObject* o);
    void TakeNewPlaces(Component* c);  // EngineReuse.cpp
    static void SetDestroyPending(GameObject* root, bool pending);
    std::vector<GameObject*> TakeSubtreeList(GameObject* root);
    void DestroyComponentNow(Component* c);
    void CompactComponents();
    void FinishFrame();
    void UnloadScene(Scene& scene);

    // Component callbacks on the stack. Outside a frame, destroyed objects are freed (and a
    // requested scene load happens) only when the outermost callback has returned, so no
    // running handler loses its own memory.
    struct CallbackScope {
        explicit CallbackScope(Engine& e) : engine(e) { ++engine.callbackDepth_; }
        ~CallbackScope() { engine.LeaveCallback(); }
        Engine& engine;
    };
    void LeaveCallback();
    bool CanFreeNow() const { return !inTick_ && callbackDepth_ == 0; }
    int callbackDepth_ = 0;

    void Bury(std::unique_ptr<GameObject> object);
    void Bury(std::unique_ptr<Component> component);
    void FreeGraveyard();

    static inline Engine* current_ = nullptr;
    static inline uint64_t componentsEpoch_ = 1;
    static inline uint64_t systemsVersion_ = 1;  // engines and their systems, made or gone

    int batchDepth_ = 0;
    std::vector<std::shared_ptr<ObjectHandle>> deferredActivation_;
    bool inTick_ = false;
    std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    Clock clock_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<Component*> components_;
    // Components whose class overrides that moment, in creation order.
    std::vector<Component*> fixedUpdates_, updates_, lateUpdates_;
    // Ascending positions in those lists of the components a frame visits: every one that is
    // active and enabled, and maybe some switched off since (EngineLiveLists.cpp). Sleeping
    // pooled copies are most of the full lists.
    struct LiveLists {
        std::vector<uint32_t> fixed, update, late;
        uint64_t compactions = ~uint64_t{0};
        uint64_t version = 0;  // counts the components that joined or left
    } live_;
    // Components of the live lists that were switched off since the last refresh (each once).
    static constexpr size_t kSwitchOffsReserved = 256;
    std::vector<Component*> switchedOff_;
    void RefreshLiveLists();
    template <void (Component::*Call)()>
    void Dispatch(const std::vector<Component*>& all, const std::vector<uint32_t>& live);
    // Components that have not started yet, in the order they start (EngineStarts.cpp): a
    // started or freed one leaves a hole (null). Those on inactive objects (most of them are
    // sleeping pooled copies) are parked: no pass looks at them until their object is activated.
    std::vector<Component*> pendingStarts_;
    std::vector<uint32_t> startCandidates_;  // ascending slots of the waiting ones not parked
    std::vector<Component*> startInserts_;   // registered by the Start that is running
    std::vector<Component*> startUnparked_;  // woken since they were last looked at
    std::vector<Component*> startNextPass_;  // for the next pass of this RunStarts
    size_t startHoles_ = 0;
    bool inStartPass_ = false;
    // Waiting components can only become startable after an activation; until the next one a
    // frame need not look at them again.
    uint64_t activations_ = 0, startsCheckedAt_ = ~uint64_t{0};
    void QueueStart(Component* c);
    void UnparkStarts(GameObject* o);
    void ForgetStart(Component* c);
    bool RunStartPass();
    void PlaceStartInserts(uint32_t slot, size_t visited);
    void TakeUnparked(uint32_t after, size_t visited);
    void MergeStartCandidates(std::vector<Component*>& more);
    void CompactStarts();
    bool componentsDirty_ = false;
    uint64_t compactions_ = 0;
    std::vector<uint32_t> removedPositions_;
    RoutineScheduler routines_;

    std::unique_ptr<Scene> templates_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<SceneDefinition> buildList_;
    int pendingLoad_ = -1;

    struct Pending {
        std::shared_ptr<ObjectHandle> handle;
        double dueTime;
    };
    std::vector<Pending> delayedDestroys_;
    // A destroy, or with `release` set a hand-over to it instead (a pool taking a copy back).
    struct Queued {
        std::shared_ptr<ObjectHandle> handle;
        void (*release)(GameObject*) = nullptr;
        bool hidden = false;  // the object looks destroyed until the hand-over
    };
    static constexpr size_t kDestroysReserved = 64;
    std::vector<Queued> destroyQueue_;
    std::vector<GameObject*> subtreeScratch_;  // the objects of a tree being destroyed, reused
    std::vector<Queued> destroyBatch_;
    int flushDepth_ = 0;
    bool quitRequested_ = false;
    std::function<int(int)> pace_;
    Engine* previous_ = nullptr;
};

}  // namespace engine
