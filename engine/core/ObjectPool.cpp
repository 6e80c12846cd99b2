#include "engine/core/ObjectPool.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();

struct Entry {
    Ref<GameObject> object;
    Ref<GameObject> tpl;  // a Ref rather than a pointer, so a new template at a freed address never matches
    bool free = false;
    float releaseAt = kNever;
    bool atFrameEnd = false;  // handed to the engine's end-of-frame queue
    bool asNew = false;       // taken by SpawnAsNew
};

// One list for all templates: a match keeps a few dozen copies, and a scan of that is cheaper
// than a map that allocates per key. Shared by every engine; entries of a finished engine or
// scene read none and are dropped on the next pass.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// Releases asked for while Spawn is still copying: an effect releases itself in OnEnable, which
// runs inside Instantiate, before the pool knows the copy.
struct EarlyRelease {
    Ref<GameObject> object;
    float delay;
    bool atFrameEnd = false;
};
std::vector<EarlyRelease>& Early() {
    static std::vector<EarlyRelease> early;
    return early;
}
// No scheduled release falls before this time (it may be early, never late): frames before it
// need not scan the list.
float g_earliestRelease = kNever;
int g_spawning = 0;
bool g_draining = false;

void DropDead() {
    std::erase_if(Entries(), [](const Entry& e) { return !e.object || !e.tpl; });
}

void Deactivate(Entry& e) {
    e.free = true;
    e.releaseAt = kNever;
    e.atFrameEnd = false;
    GameObject* o = e.object.get();
    o->SetActive(false);
    // A free copy must not hang under whatever it was attached to (a fighter's part): it would
    // die with it, and show up among that part's children.
    if (o->transform()->parent()) o->transform()->SetParent(nullptr, true);
}

// The engine's end-of-frame queue reached a copy: back to the pool unless something already
// took it back (and perhaps out again) since.
void ReleaseQueued(GameObject* object) {
    for (Entry& e : Entries())
        if (e.object.get() == object && e.tpl) {
            if (e.atFrameEnd && !e.free) Deactivate(e);
            return;
        }
}

}  // namespace

namespace {

GameObject* Take(const GameObject* tpl, Vector3 position, float rotation, Transform* parent, bool asNew);

}  // namespace

GameObject* ObjectPool::Spawn(const GameObject* tpl, Vector3 position, float rotation, Transform* parent) {
    return Take(tpl, position, rotation, parent, false);
}

GameObject* ObjectPool::SpawnAsNew(const GameObject* tpl, Vector3 position, float rotation) {
    return Take(tpl, position, rotation, nullptr, true);
}

namespace {

GameObject* Take(const GameObject* tpl, Vector3 position, float rotation, Transform* parent, bool asNew) {
    if (!tpl) return Instantiate(tpl, position, rotation, parent);  // logs the missing template
    Engine& engine = Engine::Current();
    Scene* scene = parent ? parent->gameObject()->scene() : &engine.activeScene();
    DropDead();
    for (Entry& e : Entries()) {
        GameObject* o = e.object.get();
        if (!e.free || e.tpl.get() != tpl || o->scene() != scene || o->isDestroyPending()) continue;
        e.free = false;
        e.asNew = asNew;
        Transform* t = o->transform();
        if (parent) t->SetParent(parent, false);
        t->setPosition(position);
        t->setRotation(rotation);
        // Its Update and FixedUpdate begin in the next frame, as a new copy's would.
        engine.ResumeAtNextStart(o, asNew);
        o->SetActive(true);
        return o;
    }
    ++g_spawning;
    GameObject* copy = Instantiate(tpl, position, rotation, parent);
    --g_spawning;
    if (copy) Entries().push_back({copy, const_cast<GameObject*>(tpl), false, kNever, false, asNew});
    if (g_spawning == 0 && !g_draining) {
        // By index: releasing may spawn again, and what that adds is handled here too.
        g_draining = true;
        auto& early = Early();
        for (size_t i = 0; i < early.size(); ++i) {
            Ref<GameObject> o = early[i].object;
            if (!o) continue;
            if (early[i].atFrameEnd)
                ObjectPool::ReleaseAtEndOfFrame(o.get());
            else
                ObjectPool::Release(o.get(), early[i].delay);
        }
        early.clear();
        g_draining = false;
    }
    return copy;
}

}  // namespace

void ObjectPool::Release(GameObject* object, float delay) {
    if (!object) return;
    for (Entry& e : Entries()) {
        if (e.object.get() != object || !e.tpl) continue;
        if (e.free) return;
        if (delay > 0) {
            e.releaseAt = Engine::Current().clock().time + delay;
            g_earliestRelease = std::min(g_earliestRelease, e.releaseAt);
        } else
            Deactivate(e);
        return;
    }
    if (g_spawning > 0) {
        Early().push_back({object, delay});
        return;
    }
    Destroy(object, delay);
}

void ObjectPool::ReleaseAtEndOfFrame(GameObject* object) {
    if (!object) return;
    for (Entry& e : Entries()) {
        if (e.object.get() != object || !e.tpl) continue;
        if (e.free || e.atFrameEnd) return;
        // In the engine's destroy queue rather than our own list: the copy leaves the physics
        // world in the same turn as a destroyed one would, among the frame's other destroys.
        e.atFrameEnd = true;
        Engine::Current().ReleaseAtFrameEnd(object, &ReleaseQueued, e.asNew);
        return;
    }
    if (g_spawning > 0) {
        Early().push_back({object, 0, true});
        return;
    }
    Destroy(object);
}

void ObjectPool::ReleaseDue(float time) {
    if (time < g_earliestRelease - 1e-9f) return;
    auto& entries = Entries();
    g_earliestRelease = kNever;
    // Deactivating runs OnDisable, which may spawn or release; index, don't iterate.
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        if (e.free || e.releaseAt == kNever || !e.object || !e.tpl) continue;
        if (time >= e.releaseAt - 1e-9f)
            Deactivate(e);
        else
            g_earliestRelease = std::min(g_earliestRelease, e.releaseAt);
    }
}

int ObjectPool::Prewarm(const GameObject* tpl, int count) {
    if (!tpl || count <= 0) return 0;
    Scene* scene = &Engine::Current().activeScene();
    DropDead();
    int have = 0;
    for (const Entry& e : Entries())
        if (e.tpl.get() == tpl && e.object->scene() == scene && !e.object->isDestroyPending()) ++have;
    int added = 0;
    for (; have + added < count; ++added) {
        GameObject* copy;
        {
            // Deactivated inside the batch, the copy never runs Awake or OnEnable until a
            // Spawn wakes it: no effect plays, no sound starts.
            Engine::ActivationBatch batch;
            copy = Instantiate(tpl, tpl->transform()->localPosition(), tpl->transform()->localRotation());
            if (copy) copy->SetActive(false);
        }
        if (!copy) break;
        Entries().push_back({copy, const_cast<GameObject*>(tpl), true, kNever});
    }
    return added;
}

int ObjectPool::Count() {
    DropDead();
    return static_cast<int>(Entries().size());
}

int ObjectPool::FreeCount() {
    DropDead();
    int n = 0;
    for (const Entry& e : Entries()) n += e.free ? 1 : 0;
    return n;
}

}  // namespace engine
