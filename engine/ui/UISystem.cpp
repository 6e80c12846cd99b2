#include "engine/ui/UISystem.h"

#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UILayoutElement.h"
#include "engine/ui/UINodeParts.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/UIWindow.h"

namespace engine {
namespace {

// Finding the layout elements walks every object of every canvas, while the elements
// themselves are few. What the walk finds only changes with the shape of the trees (objects,
// children, active flags, components, enabled flags) or with the canvases, so it is kept and the
// walk runs again only after such a change. The elements still lay out on every pass: their
// inputs are plain fields anyone may write.
struct LayoutList {
    std::vector<Canvas*> canvases;           // the sorted canvases the list was made from
    std::vector<UILayoutElement*> elements;  // in the order they lay out
    unsigned structureVersion = 0;
    bool valid = false;
};
LayoutList g_layouts;

// What a component is to the walk. The components every element has are told by their exact
// type; the rest goes through the engine's per-class cast cache.
enum class NodeRole : unsigned char { Other, Canvas, Layout };

NodeRole KindOf(Component* c) {
    const std::type_info& type = typeid(*c);
    if (IsExactly<Transform>(type) || IsExactly<RectTransform>(type) || IsExactly<UIImage>(type) ||
        IsExactly<UIText>(type))
        return NodeRole::Other;
    if (IsExactly<Canvas>(type)) return NodeRole::Canvas;
    return detail::ComponentAs<UILayoutElement>(c) ? NodeRole::Layout : NodeRole::Other;
}

// Adds the enabled layout elements of an active object's subtree, children before parents so
// that a parent sees its children's final sizes. An object with a canvas of its own (below the
// root) is skipped with its subtree: that canvas lays out as a canvas of its own.
void CollectLayouts(Transform* t, bool isRoot, std::vector<UILayoutElement*>& out) {
    const auto& components = t->gameObject()->components();
    bool hasLayouts = false;
    for (const auto& c : components) {
        NodeRole kind = KindOf(c.get());
        if (kind == NodeRole::Canvas && !isRoot) return;
        hasLayouts = hasLayouts || (kind == NodeRole::Layout && c->enabled());
    }
    for (Transform* child : t->children()) {
        GameObject* o = child->gameObject();
        if (o->activeSelf() && !o->isDestroyPending()) CollectLayouts(child, false, out);
    }
    if (!hasLayouts) return;
    for (const auto& c : components)
        if (c->enabled() && KindOf(c.get()) == NodeRole::Layout)
            out.push_back(detail::ComponentAs<UILayoutElement>(c.get()));
}

// True while the list still stands: no tree has changed its shape since it was made, and its
// canvases are still in drawing order. Between such changes the set of enabled canvases stays
// (a canvas joins or leaves only when it is added, switched or destroyed); only a sorting order
// may have been written.
bool ListStands(const LayoutList& list) {
    if (!list.valid || list.structureVersion != GameObject::structureVersion()) return false;
    for (size_t i = 1; i < list.canvases.size(); ++i)
        if (!UIRaycaster::DrawsBefore(list.canvases[i - 1], list.canvases[i])) return false;
    return true;
}

}  // namespace

void UISystem::UpdateLayouts() {
    LayoutList& list = g_layouts;
    if (!ListStands(list)) {
        const std::vector<Canvas*>& canvases = UIRaycaster::SortedCanvases();
        list.canvases.assign(canvases.begin(), canvases.end());
        list.elements.clear();
        for (Canvas* c : canvases) CollectLayouts(c->transform(), true, list.elements);
        list.structureVersion = GameObject::structureVersion();
        list.valid = true;
    }
    for (UILayoutElement* l : list.elements) l->ApplyLayout();
}

void UISystem::AttachToRenderSystem() {
    if (overlayOf_) return;
    RenderSystem* rs = RenderSystem::Current();
    if (!rs) return;
    rs->AddOverlay(this);
    overlayOf_ = rs;
    if (!backend_) backend_ = &rs->backend();
}

void UISystem::RefreshWorldCamera() {
    bool any = false;
    for (Canvas* c : UIRegistry::canvases().items()) any = any || (c && c->mode == CanvasMode::World);
    if (!any) return;  // finding the main camera scans the scene: only when it is needed
    if (Camera* cam = Camera::main()) {
        Camera2D projection = cam->Projection();
        projection.viewSize = Screen::size();
        Canvas::SetWorldCamera(projection);
    }
}

void UISystem::BeginFrame() {
    AttachToRenderSystem();
    if (backend_) Screen::SetSize(backend_->ViewSize());
    RefreshWorldCamera();
    UpdateLayouts();
    events_.Process();
    UIRegistry::joysticks().ForEach([](Joystick* j) { j->PollDevices(); });
}

void UISystem::AfterUpdate(float) {
    float dt = Time::unscaledDeltaTime();
    UIRegistry::transitions().ForEach([dt](UIWindow* w) { w->Advance(dt); });
}

void UISystem::AfterLateUpdate() {
    RefreshWorldCamera();  // the camera has followed its target by now
    UpdateLayouts();
}

void UISystem::Draw() {
    if (backend_ && drawInDrawHook && !overlayOf_) renderer_.DrawAll(*backend_);
}

void UISystem::SceneUnloading(Scene&) {
    events_.Reset();
}

}  // namespace engine
