#pragma once
// Base of the managers that live for the whole run: the first instance registers itself and
// survives scene loads; a later copy (a reloaded start scene brings one) removes its object.
//
//   class GameDataManager : public GenericSingletonClass<GameDataManager> { SR_COMPONENT(GameDataManager) ...
//   };
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

template <class T>
class GenericSingletonClass : public engine::Component {
  public:
    // Never none: at worst a new object named after T with a T carrying its constructor defaults.
    static T* Instance() {
        if (!instance) instance = engine::FindObjectOfType<T>();
        if (!instance) {
            // Adding the component runs Awake at once, which registers it and makes it persistent.
            T* created = engine::GameObject::Create(T::StaticTypeName())->template AddComponent<T>();
            if (!instance) instance = created;
        }
        return instance.get();
    }

    void Awake() override {
        // A copy found by Instance() before its own Awake is already the instance; it stays.
        if (instance && instance.get() != static_cast<T*>(this)) {
            engine::Destroy(gameObject());
            return;
        }
        instance = static_cast<T*>(this);
        engine::DontDestroyOnLoad(gameObject());
    }

  protected:
    // False for a later copy that is about to remove itself; such a copy must not act on shared
    // state (storage, services) in the handlers that still run before the end of the frame.
    bool IsRegisteredInstance() const { return instance.get() == static_cast<const T*>(this); }

  private:
    // A destroyed instance reads as none, so the next Instance() looks again.
    static inline engine::Ref<T> instance;
};
