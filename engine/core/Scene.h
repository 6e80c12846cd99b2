#pragma once
// A scene: the objects it owns (in creation order) and its per-scene subsystems ("extensions",
// such as the physics world). Template storage is a scene that is never live: its objects get
// no call moments.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

class SceneExtension {
  public:
    virtual ~SceneExtension() = default;
};

class Scene {
  public:
    Scene(std::string name, int buildIndex, bool live);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLive() const { return live_; }

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    void GetRootGameObjects(std::vector<GameObject*>& out) const;

    // Per-scene subsystem of type T (created on first use).
    template <class T>
    T& Extension() {
        for (auto& [key, ext] : extensions_)
            if (key == &TypeKey<T>) return static_cast<T&>(*ext);
        auto ext = std::make_unique<T>(*this);
        T& ref = *ext;
        extensions_.emplace_back(&TypeKey<T>, std::move(ext));
        return ref;
    }
    template <class T>
    T* FindExtension() const {
        for (auto& [key, ext] : extensions_)
            if (key == &TypeKey<T>) return static_cast<T*>(ext.get());
        return nullptr;
    }

  private:
    friend class GameObject;
    friend class Engine;
    template <class T>
    static inline const char TypeKey = 0;

    GameObject* Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);

    std::string name_;
    int buildIndex_;
    bool live_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::pair<const void*, std::unique_ptr<SceneExtension>>> extensions_;
};

}  // namespace engine
