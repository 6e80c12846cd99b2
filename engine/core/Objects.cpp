#include "engine/core/Objects.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/ObjectStorage.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

void Destroy(Object* object, float delay) {
    if (object && Engine::HasCurrent()) Engine::Current().Destroy(object, delay);
}

void DestroyImmediate(Object* object) {
    if (object && Engine::HasCurrent()) Engine::Current().DestroyImmediate(object);
}

namespace {

// Points references that lead into the copied tree at the copy.
class RemapVisitor final : public RefOnlyVisitor {
  public:
    explicit RemapVisitor(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}
    using RefOnlyVisitor::Field;
    void Field(std::string_view, RefBase& ref) override {
        Object* target = ref.object();
        if (!target) return;
        auto it = map_.find(target);
        if (it != map_.end()) ref.Assign(it->second);
    }

  private:
    const std::unordered_map<const Object*, Object*>& map_;
};

// Room the copy of `src`'s tree takes in a block: its objects, transforms and components.
std::size_t CopyBytes(const GameObject* src) {
    std::size_t bytes =
        ObjectStorage::SlotSize(sizeof(GameObject)) + ObjectStorage::SlotSize(sizeof(Transform));
    const auto& comps = src->components();
    for (size_t i = 1; i < comps.size(); ++i)
        bytes += ObjectStorage::SlotSize(std::max(comps[i]->StorageSize(), sizeof(Component)));
    for (Transform* child : src->transform()->children()) bytes += CopyBytes(child->gameObject());
    return bytes;
}

GameObject* CloneTree(const GameObject* src, Scene& scene, Transform* parent,
                      std::unordered_map<const Object*, Object*>& map, std::vector<GameObject*>& made,
                      std::vector<const GameObject*>& sources) {
    GameObject* copy = GameObject::CreateIn(scene, src->name());
    copy->setTag(src->tag());
    copy->setLayer(src->layer());
    made.push_back(copy);
    sources.push_back(src);
    map[src] = copy;
    const auto& comps = src->components();
    // The transform is always first and already exists on the copy.
    Transform* t = copy->transform();
    t->setLocalPosition(src->transform()->localPosition());
    t->setLocalEulerAngles(src->transform()->localEulerAngles());
    t->setLocalScale(src->transform()->localScale());
    map[src->transform()] = t;
    if (parent) t->SetParent(parent, false);
    copy->ReserveComponents(comps.size());
    t->ReserveChildren(src->transform()->childCount());
    for (size_t i = 1; i < comps.size(); ++i) {
        Component* c = copy->AddComponent(comps[i]->Clone());
        map[comps[i].get()] = c;
    }
    for (Transform* child : src->transform()->children())
        CloneTree(child->gameObject(), scene, t, map, made, sources);
    return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    // One batch: the copy has its final pose under its parent before its first Awake.
    Engine::ActivationBatch batch;
    GameObject* copy = Instantiate(original, original->transform()->localPosition(),
                                   original->transform()->localRotation(), parent);
    if (copy && parent) {
        // Under a parent the copy keeps the original's local pose.
        copy->transform()->setLocalPosition(original->transform()->localPosition());
        copy->transform()->setLocalRotation(original->transform()->localRotation());
    }
    return copy;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, float rotation, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    Engine& e = Engine::Current();
    Scene& scene = parent ? *parent->gameObject()->scene() : e.activeScene();
    std::unordered_map<const Object*, Object*> map;
    std::vector<GameObject*> made;
    std::vector<const GameObject*> sources;
    Engine::ActivationBatch batch;
    GameObject* root = nullptr;
    {
        ObjectStorage::CopyScope storage(CopyBytes(original));
        root = CloneTree(original, scene, nullptr, map, made, sources);
    }
    root->setName(original->name());
    RemapVisitor remap(map);
    for (GameObject* o : made)
        for (auto& c : o->components()) c->Fields(remap);
    for (GameObject* o : made)
        for (auto& c : o->components()) c->OnCopied();
    // Inactive flags last, so that SetActive sees the finished tree.
    for (size_t i = 0; i < made.size(); ++i)
        if (!sources[i]->activeSelf()) made[i]->SetActive(false);
    // The pose is in world space, with or without a parent (as the usual engine takes it).
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->setPosition(position);
    root->transform()->setRotation(rotation);
    return root;
}

}  // namespace engine
