#pragma once
// Free functions on objects: destroy, copy, and type queries over the loaded scenes.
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
// kept. The copy gets Awake and OnEnable after the whole tree exists.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, float rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* originalComponent, Vector3 position, float rotation, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(originalComponent->gameObject(), position, rotation, parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

// First active-and-enabled component of type T in the loaded scenes, in creation order
// (the active scene is searched first, then the persistent objects).
template <class T>
T* FindObjectOfType() {
    if (!Engine::HasCurrent()) return nullptr;
    for (Component* c : Engine::Current().liveComponents())
        if (c->isActiveAndEnabled())
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}
template <class T>
void FindObjectsOfType(std::vector<T*>& out) {
    if (!Engine::HasCurrent()) return;
    for (Component* c : Engine::Current().liveComponents())
        if (c->isActiveAndEnabled())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    FindObjectsOfType(out);
    return out;
}

}  // namespace engine
