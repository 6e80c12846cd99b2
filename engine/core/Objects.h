#pragma once
// Free functions on objects: destroy, copy, and type queries over the loaded scenes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// Destroys a game object (with its children) or a component at the end of the frame,
// or `delay` seconds of scaled time later.
void Destroy(Object* object, float delay = 0.0f);
// Destroys now; for tests and editor-like tools.
void DestroyImmediate(Object* object);

// Deep copy of `original` (a template or a live object) into the active scene, or under
// `parent`. References that point inside the copied tree are remapped to the copy; others are
// kept. The copy gets Awake and OnEnable after the whole tree exists. With a parent and no
// pose the copy keeps the original's local pose under the parent; a given pose is world space.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, float rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* originalComponent, Vector3 position, float rotation, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(originalComponent->gameObject(), position, rotation, parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

namespace detail {
// Every live component of type T (active or not), in creation order. Games ask for the same
// types every frame; the list keeps its matches, drops those that go (a compaction hook) and
// adds new ones as they come, so a frame's query costs a pass over the matches instead of a
// cast of every component.
template <class T>
struct ComponentOfType {
    Component* component;
    T* typed;
};
template <class T>
struct TypeQuery {
    uint64_t epoch = 0;
    size_t scanned = 0;
    std::vector<ComponentOfType<T>> all;
    bool hooked = false;

    static TypeQuery& Get() {
        static TypeQuery q;
        return q;
    }
    static void Compacting(const std::vector<uint32_t>& removed) {
        TypeQuery& q = Get();
        if (q.epoch != Engine::componentsEpoch() || removed.empty()) return;
        std::erase_if(q.all, [](const ComponentOfType<T>& m) { return Engine::IsDestroyed(m.component); });
        q.scanned -= static_cast<size_t>(std::lower_bound(removed.begin(), removed.end(), q.scanned) -
                                         removed.begin());
    }
};
template <class T>
const std::vector<ComponentOfType<T>>& LiveComponentsOfType() {
    TypeQuery<T>& q = TypeQuery<T>::Get();
    if (!q.hooked) {
        Engine::AddCompactionHook(&TypeQuery<T>::Compacting);
        q.hooked = true;
    }
    if (q.epoch != Engine::componentsEpoch()) {
        q.all.clear();
        q.scanned = 0;
        q.epoch = Engine::componentsEpoch();
    }
    const std::vector<Component*>& live = Engine::Current().liveComponents();
    for (; q.scanned < live.size(); ++q.scanned)
        if (auto* t = detail::ComponentAs<T>(live[q.scanned])) q.all.push_back({live[q.scanned], t});
    return q.all;
}
}  // namespace detail

// First active-and-enabled component of type T in the loaded scenes, in creation order
// (the active scene is searched first, then the persistent objects).
template <class T>
T* FindObjectOfType() {
    if (!Engine::HasCurrent()) return nullptr;
    for (const auto& m : detail::LiveComponentsOfType<T>())
        if (m.component->isActiveAndEnabled()) return m.typed;
    return nullptr;
}
template <class T>
void FindObjectsOfType(std::vector<T*>& out) {
    if (!Engine::HasCurrent()) return;
    for (const auto& m : detail::LiveComponentsOfType<T>())
        if (m.component->isActiveAndEnabled()) out.push_back(m.typed);
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    FindObjectsOfType(out);
    return out;
}

}  // namespace engine
