#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Scene.h"

namespace engine {
Engine::Engine()
    : templates_(std::make_unique<Scene>("Templates", -1, false)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, true)),
      active_(std::make_unique<Scene>("Untitled", -1, true)),
      previous_(current_) {
    current_ = this;
    detail::currentClock = &clock_;
    ++componentsEpoch_;
    ++systemsVersion_;
    // Room for a busy frame's destroys and pool hand-backs (the two lists swap each flush).
    destroyQueue_.reserve(kDestroysReserved);
    destroyBatch_.reserve(kDestroysReserved);
    switchedOff_.reserve(kSwitchOffsReserved);
}

Engine::~Engine() {
    // Nothing may load a scene while the engine goes.
    pendingLoad_ = -1;
    buildList_.clear();
    routines_.StopAll();
    // Systems hear of the teardown as of any unload (physics then stays silent).
    for (auto& s : systems_) {
        s->SceneUnloading(*active_);
        s->SceneUnloading(*persistent_);
    }
    // Scenes go in reverse: live objects first, the templates last.
    UnloadScene(*active_);
    UnloadScene(*persistent_);
    FreeGraveyard();
    active_.reset();
    persistent_.reset();
    templates_.reset();
    ++systemsVersion_;
    systems_.clear();
    ++systemsVersion_;
    current_ = previous_;
    detail::currentClock = previous_ ? &previous_->clock_ : nullptr;
    ++componentsEpoch_;
}

Engine::ActivationBatch::ActivationBatch() {
    ++Engine::Current().batchDepth_;
}

Engine::ActivationBatch::~ActivationBatch() {
    Engine& e = Engine::Current();
    if (--e.batchDepth_ > 0) return;
    CallbackScope scope(e);
    // Activation may open new batches (Awake instantiating templates); take the list first.
    while (!e.deferredActivation_.empty()) {
        auto pending = std::move(e.deferredActivation_);
        e.deferredActivation_.clear();
        for (auto& h : pending)
            if (auto* c = static_cast<Component*>(h->object))
                if (c->gameObject_ && c->gameObject_->activeInHierarchy()) e.ActivateComponent(c);
    }
}

// ---- frame ----------------------------------------------------------------------------

void Engine::Tick(float unscaledDt) {
    inTick_ = true;
    Clock& c = clock_;
    ++c.frameCount;
    c.unscaledDeltaTime = std::min(std::max(unscaledDt, 0.0f), c.maximumDeltaTime);
    c.frameTimeScale = c.timeScale;
    c.deltaTime = c.unscaledDeltaTime * c.timeScale;
    c.time += c.deltaTime;
    c.unscaledTime += c.unscaledDeltaTime;

    for (auto& s : systems_) s->BeginFrame();
    RunStarts();

    c.accumulator += c.deltaTime;
    int steps = 0;
    while (c.fixedDeltaTime > 0 && c.accumulator >= c.fixedDeltaTime - 1e-9 && steps < 8) {
        c.inFixedStep = true;
        c.fixedTime += c.fixedDeltaTime;
        RefreshLiveLists();
        Dispatch<&Component::FixedUpdate>(fixedUpdates_, live_.fixed);
        for (auto& s : systems_) s->FixedStep(c.fixedDeltaTime);
        routines_.ResumeAfterFixedStep();
        c.inFixedStep = false;
        c.accumulator -= c.fixedDeltaTime;
        ++steps;
    }
    // A frame that needed more than 8 steps drops the rest rather than spiralling.
    if (steps == 8 && c.accumulator > c.fixedDeltaTime) c.accumulator = 0;

    RunStarts();
    RefreshLiveLists();
    Dispatch<&Component::Update>(updates_, live_.update);
    routines_.ResumeAfterUpdate(c.frameCount, c.time, c.unscaledTime);
    for (auto& s : systems_) s->AfterUpdate(c.deltaTime);
    RefreshLiveLists();
    Dispatch<&Component::LateUpdate>(lateUpdates_, live_.late);
    for (auto& s : systems_) s->AfterLateUpdate();
    for (auto& s : systems_) s->Draw();

    routines_.ResumeEndOfFrame();
    ObjectPool::ReleaseDue(c.time);
    FinishFrame();
}

void Engine::TickHeld(float unscaledDt) {
    inTick_ = true;
    Clock& c = clock_;
    // The viewer's time passes; the game's does not.
    c.unscaledDeltaTime = std::min(std::max(unscaledDt, 0.0f), c.maximumDeltaTime);
    c.unscaledTime += c.unscaledDeltaTime;
    c.deltaTime = 0;
    for (auto& s : systems_) s->BeginFrame();
    for (auto& s : systems_) s->AfterLateUpdate();
    for (auto& s : systems_) s->Draw();
    FinishFrame();
}

// What every frame ends with, played or held: destroys, a scene load asked for, compaction.
void Engine::FinishFrame() {
    FlushDestroys();
    if (pendingLoad_ >= 0) {
        int index = pendingLoad_;
        pendingLoad_ = -1;
        LoadSceneNow(index);
    }
    CompactComponents();
    FreeGraveyard();
    for (auto& s : systems_) s->EndFrame();
    inTick_ = false;
}

// Calls the moment on every started, active and enabled component in list order. A call that
// switches others on puts them into the live list at once: the walk goes on after the component
// it was at, over the new entries too.
template <void (Component::*Call)()>
void Engine::Dispatch(const std::vector<Component*>& all, const std::vector<uint32_t>& live) {
    // The live list changes during the walk only by a join, which counts up its version: until
    // then its start and size stand. The full list may grow (and move) with any registration.
    uint64_t seen = live_.version;
    const uint32_t* at = live.data();
    size_t size = live.size();
    for (size_t k = 0; k < size; ++k) {
        const uint32_t i = at[k];
        Component* comp = all[i];
        if (!comp->started_ || !comp->isActiveAndEnabled()) continue;
        (comp->*Call)();
        if (live_.version != seen) [[unlikely]] {
            seen = live_.version;
            at = live.data();
            size = live.size();
            k = static_cast<size_t>(std::upper_bound(at, at + size, i) - at) - 1;
        }
    }
}

void Engine::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Tick(dt);
}

// ---- lifecycle ------------------------------------------------------------------------

void Engine::ResumeAtNextStart(GameObject* root, bool asNew) {
    if (!root) return;
    ++activations_;  // the next start pass has work
    // In the order the copy's components were registered: its own, then its children's.
    struct Walk {
        static void Hold(Engine& e, GameObject* o, bool asNew) {
            for (auto& owned : o->components_) {
                Component* c = owned.get();
                if (c->destroyed_) continue;
                if (asNew) e.TakeNewPlaces(c);
                if (!c->started_) continue;
                c->started_ = false;
                c->resumeWithoutStart_ = true;
                e.QueueStart(c);
            }
            for (Transform* t : o->transform()->children()) Hold(e, t->gameObject(), asNew);
        }
    };
    Walk::Hold(*this, root, asNew);
}

void Engine::RegisterComponent(Component* c) {
    components_.push_back(c);
    ++activations_;
    QueueStart(c);
    unsigned calls = c->FrameCalls();
    c->frameCalls_ = static_cast<uint8_t>(calls);
    // A live list never holds more than its full list: room for all of it is made now, so a
    // pooled copy waking mid-match does not grow it.
    auto join = [c](std::vector<Component*>& list, std::vector<uint32_t>& live, int k) {
        c->frameSlots_[k] = static_cast<uint32_t>(list.size());
        list.push_back(c);
        if (live.capacity() < list.capacity()) live.reserve(list.capacity());
    };
    if (calls & Component::CallsFixedUpdate) join(fixedUpdates_, live_.fixed, 0);
    if (calls & Component::CallsUpdate) join(updates_, live_.update, 1);
    if (calls & Component::CallsLateUpdate) join(lateUpdates_, live_.late, 2);
    MarkLive(c);
    if (batchDepth_ > 0) deferredActivation_.push_back(c->handle());
}

void Engine::ActivateComponent(Component* c) {
    ++activations_;
    CallbackScope scope(*this);
    if (c->destroyed_ || !c->gameObject_ || !c->gameObject_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->enabled_ && !c->onEnableCalled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy()) {
        c->onEnableCalled_ = true;
        c->OnEnable();
    }
}

void Engine::DeactivateComponent(Component* c) {
    if (!c->onEnableCalled_) return;
    CallbackScope scope(*this);
    c->onEnableCalled_ = false;
    c->OnDisable();
}

void Engine::ObjectActivated(GameObject* o) {
    ++activations_;
    if (batchDepth_ > 0) return;  // the batch activates everything when it closes
    CallbackScope scope(*this);
    for (size_t i = 0; i < o->components_.size(); ++i) ActivateComponent(o->components_[i].get());
}

void Engine::ObjectDeactivated(GameObject* o) {
    CallbackScope scope(*this);
    routines_.StopOwnedByObject(o);
    for (size_t i = 0; i < o->components_.size(); ++i) {
        NoteSwitchedOff(o->components_[i].get());
        DeactivateComponent(o->components_[i].get());
    }
}

void Engine::MoveToScene(GameObject* root, Scene& scene) {
    std::vector<GameObject*> subtree{root};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform()->children()) subtree.push_back(c->gameObject());
    for (GameObject* o : subtree) {
        Scene* from = o->scene_;
        if (from == &scene) continue;
        auto owned = from->Release(o);
        if (owned) scene.Adopt(std::move(owned));
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform()->root();
    Engine::Current().MoveToScene(root->gameObject(), Engine::Current().persistentScene());
}

// ---- destruction ----------------------------------------------------------------------

void Engine::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        delayedDestroys_.push_back({object->handle(), clock_.time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        std::vector<GameObject*> subtree = TakeSubtreeList(go);
        for (size_t i = 0; i < subtree.size(); ++i) {
            subtree[i]->destroyPending_ = true;
            for (Transform* c : subtree[i]->transform()->children()) subtree.push_back(c->gameObject());
        }
        // A hidden copy on its way back to a pool that is destroyed after all goes as destroyed.
        for (Queued& q : destroyQueue_)
            if (q.hidden && std::find(subtree.begin(), subtree.end(), q.handle->object) != subtree.end())
                q.hidden = false;
        subtreeScratch_ = std::move(subtree);
        GameObject::StructureChanged();
    }
    destroyQueue_.push_back({object->handle()});
    if (!inTick_) FlushDestroys();  // outside the loop (tests, start-up) there is no frame end to wait for
}

void Engine::ReleaseAtFrameEnd(GameObject* object, void (*release)(GameObject*), bool hide) {
    if (!object || !release) return;
    hide = hide && inTick_ && !object->isDestroyPending();
    if (hide) {
        SetDestroyPending(object, true);
        GameObject::StructureChanged();
    }
    destroyQueue_.push_back({object->handle(), release, hide});
    if (!inTick_) FlushDestroys();
}

void Engine::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(c);
    if (CanFreeNow()) {
        CompactComponents();
        FreeGraveyard();
    }
}

void Engine::FlushDestroys() {
    for (auto& d : delayedDestroys_)
        if (d.handle->object && clock_.time >= d.dueTime - 1e-9) {
            destroyQueue_.push_back({d.handle});
            d.handle = nullptr;
        }
    std::erase_if(delayedDestroys_, [](const Pending& p) { return !p.handle || !p.handle->object; });

    // A destroy handler may flush again (outside a frame); only the outermost flush uses the kept
    // batch list, so a frame's destroys allocate no list.
    std::vector<Queued> nested;
    auto& batch = flushDepth_ == 0 ? destroyBatch_ : nested;
    ++flushDepth_;
    while (!destroyQueue_.empty()) {
        batch.clear();
        batch.swap(destroyQueue_);
        for (auto& q : batch) {
            Object* o = q.handle->object;
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o); go && q.release) {
                if (q.hidden) {
                    q.release(go);  // it goes back looking destroyed, as a destroyed copy would
                    if (q.handle->object) SetDestroyPending(go, false);
                } else if (!go->isDestroyPending()) {
                    q.release(go);
                }
            } else if (go)
                DestroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
    batch.clear();
    --flushDepth_;
    if (CanFreeNow()) {
        CompactComponents();
        FreeGraveyard();
    }
}

void Engine::DestroyObjectNow(GameObject* root) {
    if (root->dead_) return;
    CallbackScope scope(*this);
    std::vector<GameObject*> subtree = TakeSubtreeList(root);
    for (size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->destroyPending_ = true;
        for (Transform* c : subtree[i]->transform()->children()) subtree.push_back(c->gameObject());
    }
    bool live = root->scene_ && root->scene_->isLive();
    for (GameObject* o : subtree) {
        routines_.StopOwnedByObject(o);
        if (!live) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) DeactivateComponent(o->components_[i].get());
    }
    for (GameObject* o : subtree) {
        if (live)
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->awoken_ && !c->destroyed_) {
                    c->destroyed_ = true;
                    c->OnDestroy();
                }
            }
        for (auto& c : o->components_) {
            c->destroyed_ = true;
            c->Invalidate();
        }
        o->dead_ = true;
        o->Invalidate();
    }
    root->transform()->DetachFromParent();
    GameObject::StructureChanged();  // a root object has no parent to detach from
    componentsDirty_ = true;
    for (GameObject* o : subtree)
        if (auto owned = o->scene_->Release(o)) Bury(std::move(owned));
    subtreeScratch_ = std::move(subtree);
}

std::vector<GameObject*> Engine::TakeSubtreeList(GameObject* root) {
    // Taken by move: a destroy made by the callbacks of another just starts with an empty one.
    std::vector<GameObject*> list = std::move(subtreeScratch_);
    list.clear();
    list.push_back(root);
    return list;
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->destroyed_ || !c->gameObject_) return;
    CallbackScope scope(*this);
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("a Transform cannot be destroyed on its own; destroy its game object");
        return;
    }
    GameObject* o = c->gameObject_;
    routines_.StopOwnedBy(c);
    bool live = o->scene_ && o->scene_->isLive();
    if (live) {
        DeactivateComponent(c);
        if (c->awoken_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
    }
    c->destroyed_ = true;
    c->Invalidate();
    componentsDirty_ = true;
    auto& list = o->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            auto owned = std::move(*it);
            list.erase(it);
            ++o->componentsVersion_;
            GameObject::StructureChanged();
            Bury(std::move(owned));
            break;
        }
}

void Engine::Bury(std::unique_ptr<GameObject> object) {
    graveyardObjects_.push_back(std::move(object));
}
void Engine::Bury(std::unique_ptr<Component> component) {
    graveyardComponents_.push_back(std::move(component));
}

namespace {
std::vector<Engine::CompactionHook>& CompactionHooks() {
    static std::vector<Engine::CompactionHook> hooks;
    return hooks;
}
}  // namespace

void Engine::AddCompactionHook(CompactionHook hook) {
    CompactionHooks().push_back(hook);
}

bool Engine::IsDestroyed(const Component* c) {
    return c->destroyed_;
}

void Engine::CompactComponents() {
    if (!componentsDirty_) return;
    auto dead = [](Component* c) { return c->destroyed_; };
    // One walk finds the dead and closes their gaps (the hooks only need the positions).
    removedPositions_.clear();
    auto first = std::find_if(components_.begin(), components_.end(), dead);
    size_t kept = static_cast<size_t>(first - components_.begin());
    for (size_t i = kept; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->destroyed_) {
            components_[kept++] = c;
            continue;
        }
        removedPositions_.push_back(static_cast<uint32_t>(i));
        ForgetStart(c);
    }
    components_.resize(kept);
    std::erase_if(startUnparked_, dead);
    std::erase_if(switchedOff_, dead);
    if (current_ == this)
        for (CompactionHook hook : CompactionHooks()) hook(removedPositions_);
    else
        ++componentsEpoch_;
    // The per-moment lists close their gaps, and their live lists (when made) follow: a live
    // entry moves back by the dead before it, a dead one goes. Both walks go up the list.
    const bool liveMade = live_.compactions == compactions_;
    auto compact = [liveMade](std::vector<Component*>& list, std::vector<uint32_t>& live, int k) {
        size_t kept = 0, next = 0, liveKept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            const bool isLive = liveMade && next < live.size() && live[next] == i;
            next += isLive;
            if (c->destroyed_) continue;
            if (isLive) live[liveKept++] = static_cast<uint32_t>(kept);
            c->frameSlots_[k] = static_cast<uint32_t>(kept);
            list[kept++] = c;
        }
        list.resize(kept);
        if (liveMade) live.resize(liveKept);
    };
    compact(fixedUpdates_, live_.fixed, 0);
    compact(updates_, live_.update, 1);
    compact(lateUpdates_, live_.late, 2);
    componentsDirty_ = false;
    ++compactions_;
    if (liveMade) live_.compactions = compactions_;
}

void Engine::FreeGraveyard() {
    CompactComponents();  // no pointer into the graveyard may stay in the lists
    graveyardComponents_.clear();
    graveyardObjects_.clear();
}

void Engine::UnloadScene(Scene& scene) {
    std::vector<GameObject*> roots;
    scene.GetRootGameObjects(roots);
    std::vector<std::shared_ptr<ObjectHandle>> handles;
    for (GameObject* r : roots) handles.push_back(r->handle());
    for (auto& h : handles)
        if (auto* o = static_cast<GameObject*>(h->object)) DestroyObjectNow(o);
    // OnDestroy handlers may have made objects in the dying scene; take them too.
    while (!scene.objects().empty())
        DestroyObjectNow(scene.objects().front()->transform()->root()->gameObject());
    // Freed now unless a handler is still running (a load requested from inside a callback).
    if (callbackDepth_ == 0) {
        CompactComponents();
        FreeGraveyard();
    }
}

// ---- application ----------------------------------------------------------------------

void Engine::Quit() {
    CallbackScope scope(*this);
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->awoken_ && !components_[i]->destroyed_) components_[i]->OnApplicationQuit();
    quitRequested_ = true;
}

void Engine::SetApplicationPaused(bool paused) {
    CallbackScope scope(*this);
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->awoken_ && !components_[i]->destroyed_)
            components_[i]->OnApplicationPause(paused);
}

// ---- scenes ---------------------------------------------------------------------------

void Engine::SetBuildList(std::vector<SceneDefinition> scenes) {
    buildList_ = std::move(scenes);
}

bool Engine::RequestLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::Error("scene index " + std::to_string(buildIndex) + " is not in the build list");
        return false;
    }
    pendingLoad_ = buildIndex;
    if (CanFreeNow()) {
        pendingLoad_ = -1;
        LoadSceneNow(buildIndex);
    }
    return true;
}

void Engine::LeaveCallback() {
    if (--callbackDepth_ > 0 || inTick_) return;
    CompactComponents();
    FreeGraveyard();
    if (pendingLoad_ >= 0) {
        int index = pendingLoad_;
        pendingLoad_ = -1;
        LoadSceneNow(index);
    }
}

void Engine::LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return;
    for (auto& s : systems_) s->SceneUnloading(*active_);
    UnloadScene(*active_);
    active_.reset();
    const SceneDefinition& def = buildList_[static_cast<size_t>(buildIndex)];
    active_ = std::make_unique<Scene>(def.name, buildIndex, true);
    {
        ActivationBatch batch;
        if (def.build) def.build(*active_);
    }
    for (auto& s : systems_) s->SceneLoaded(*active_);
}

}  // namespace engine
