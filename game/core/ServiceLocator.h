#pragma once
// Finds the one instance of a component type that the running scene uses, remembers it, and
// finds it anew once the remembered one has been destroyed (for example by a scene change).
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

class ServiceLocator {
  public:
    // The T of the loaded scenes, or none. With createObjectIfNotFound, a scene without one gets
    // a new object named after T carrying a new T.
    template <class T>
    static T* GetService(bool createObjectIfNotFound) {
        const std::type_index key(typeid(T));
        if (engine::Component* stored = Lookup(key)) {
            if (auto* typed = dynamic_cast<T*>(stored)) return typed;
        }
        Forget(key);  // dead (or never there): look again
        return FindService<T>(createObjectIfNotFound);
    }

    // True while an entry for T exists, alive or not; for diagnostics and tests.
    template <class T>
    static bool HasEntry() {
        return Contains(std::type_index(typeid(T)));
    }

  private:
    template <class T>
    static T* FindService(bool createObjectIfNotFound) {
        const std::type_index key(typeid(T));
        if (T* found = engine::FindObjectOfType<T>()) {
            Remember(key, found);
            return found;
        }
        if (!createObjectIfNotFound) return nullptr;
        T* created = engine::GameObject::Create(T::StaticTypeName())->template AddComponent<T>();
        Remember(key, created);
        return created;
    }

    // Live instance stored under `key`, or null (also when it was destroyed).
    static engine::Component* Lookup(std::type_index key);
    static bool Contains(std::type_index key);
    static void Remember(std::type_index key, engine::Component* component);
    static void Forget(std::type_index key);
};
