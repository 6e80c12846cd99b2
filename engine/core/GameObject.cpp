/*
 * Builds game objects, attaches components to them, spreads active-state changes down the
 * transform tree and searches scenes by name or tag. The scene takes ownership of a new object,
 * and the object owns its components, so the raw pointers handed back are borrowed. The engine
 * hears of new components and switched objects only while one is current and the scene is live;
 * otherwise just the object's own data changes. Switching runs in two phases: the flags of the
 * whole subtree are settled first, then the engine is called for the objects that changed.
 */
#include "engine/core/GameObject.h"

#include <deque>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene) {
    name_ = std::move(name);
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::CreateIn(Scene& scene, std::string name) {
    auto* o = scene.Adopt(std::unique_ptr<GameObject>(new GameObject(&scene, std::move(name))));
    if (scene.isLive() && Engine::HasCurrent()) Engine::Current().RegisterComponent(o->transform_);
    return o;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? *parent->gameObject()->scene() : SceneManager::GetActiveScene();
    GameObject* o = CreateIn(scene, std::move(name));
    if (parent) o->transform_->SetParent(parent, false);
    return o;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    StructureChanged();
    if (scene_ && scene_->isLive() && Engine::HasCurrent()) {
        Engine::Current().RegisterComponent(raw);
        // While activation is deferred the component is registered but not activated here.
        if (activeInHierarchy_ && !Engine::Current().activationDeferred())
            Engine::Current().ActivateComponent(raw);
    }
    return raw;
}

void GameObject::SetLayerRecursively(int layer) {
    setLayer(layer);
    for (Transform* c : transform_->children()) c->gameObject()->SetLayerRecursively(layer);
}

// Appends the objects whose effective state flipped, parents before their children. With a parent
// off and its child's own flag off, switching the parent on records the parent alone: the child
// computes true && false and stays as it was.
void GameObject::RefreshActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (Transform* c : transform_->children()) c->gameObject()->RefreshActiveInHierarchy(now, changed);
}

namespace {
// The objects a SetActive changed, one list per nesting depth (OnEnable may switch others), kept
// so that switching objects on and off in play allocates nothing. A deque keeps each depth's
// list in place while deeper ones are added.
std::deque<std::vector<GameObject*>> changedLists;
size_t changedDepth = 0;
}  // namespace

void GameObject::SetActive(bool value) {
    if (value != activeSelf_) StructureChanged();
    activeSelf_ = value;
    bool parentActive = !transform_->parent() || transform_->parent()->gameObject()->activeInHierarchy();
    if (changedDepth == changedLists.size()) changedLists.emplace_back();
    std::vector<GameObject*>& changed = changedLists[changedDepth];
    changed.clear();
    RefreshActiveInHierarchy(parentActive, changed);
    if (changed.empty() || !Engine::HasCurrent()) return;
    // Runs over the whole list before the first ObjectActivated below, and for scenes that are not
    // live too.
    for (GameObject* o : changed)
        if (o->activeInHierarchy_) Engine::Current().ObjectWoke(o);
    if (!scene_ || !scene_->isLive()) return;
    struct Depth {
        // Raised only around the engine calls, so a SetActive made inside them at depth 0 fills
        // list 1 and leaves the list being walked here intact.
        Depth() { ++changedDepth; }
        ~Depth() { --changedDepth; }
    } depth;
    Engine& e = Engine::Current();
    for (GameObject* o : changed) {
        // Reads the flag as it is now: an earlier call in this loop may have switched the object
        // again.
        if (o->activeInHierarchy_)
            e.ObjectActivated(o);
        else
            e.ObjectDeactivated(o);
    }
}

// Accepts an object or one of its components; null, or a component without an object, gives null.
// The first match in component order wins.
Object* FindComponentForRef(Object* o, bool (*match)(Object*)) {
    auto* go = dynamic_cast<GameObject*>(o);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
    }
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (match(c.get())) return c.get();
    return nullptr;
}

namespace {
template <class Pred>
GameObject* FindFirst(Pred pred) {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& e = Engine::Current();
    // The active scene is searched first, so its match hides one in the persistent scene.
    for (Scene* s : {&e.activeScene(), &e.persistentScene()})
        for (auto& o : s->objects())
            if (o->activeInHierarchy() && !o->isDestroyPending() && pred(*o)) return o.get();
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    return FindFirst([&](const GameObject& o) { return o.name() == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindFirst([&](const GameObject& o) { return o.tag() == tag; });
}

// Appends to `out` without clearing it.
void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    if (!Engine::HasCurrent()) return;
    Engine& e = Engine::Current();
    for (Scene* s : {&e.activeScene(), &e.persistentScene()})
        for (auto& o : s->objects())
            if (o->activeInHierarchy() && !o->isDestroyPending() && o->tag() == tag) out.push_back(o.get());
}

}  // namespace engine
