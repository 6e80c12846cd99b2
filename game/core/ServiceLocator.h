#pragma once
// Finds the one instance of a component type that the running scene uses, remembers it, and
// finds it anew once the remembered one has been destroyed (for example by a scene change).
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

class ServiceLocator {
  public:
    // The exact type asked for: one program, so one type_info per type (and no name hashing).
    using Key = const std::type_info*;

    // The T of the loaded scenes, or none. With createObjectIfNotFound, a scene without one gets
    // a new object named after T carrying a new T.
    template <class T>
    static T* GetService(bool createObjectIfNotFound) {
        const Key key = &typeid(T);
        // Stored under T's own key, so a T.
        if (engine::Component* stored = Lookup(key)) return static_cast<T*>(stored);
        Forget(key);  // dead (or never there): look again
        return FindService<T>(createObjectIfNotFound);
    }

    // True while an entry for T exists, alive or not; for diagnostics and tests.
    template <class T>
    static bool HasEntry() {
        return Contains(&typeid(T));
    }

  private:
    template <class T>
    static T* FindService(bool createObjectIfNotFound) {
        const Key key = &typeid(T);
        if (T* found = engine::FindObjectOfType<T>()) {
            Remember(key, found);
            return found;
        }
        // An interface (the match as the panels see it) is only ever found, never made.
        if constexpr (std::is_abstract_v<T>) {
            return nullptr;
        } else {
            if (!createObjectIfNotFound) return nullptr;
            T* created = engine::GameObject::Create(T::StaticTypeName())->template AddComponent<T>();
            Remember(key, created);
            return created;
        }
    }

    // Live instance stored under `key`, or null (also when it was destroyed).
    static engine::Component* Lookup(Key key);
    static bool Contains(Key key);
    static void Remember(Key key, engine::Component* component);
    static void Forget(Key key);
};
