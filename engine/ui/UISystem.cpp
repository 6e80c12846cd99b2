#include "engine/ui/UISystem.h"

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

// Layouts run twice a frame over every node; most component types are never layout elements,
// and a cast that fails walks the whole class tree. Which types are is remembered per type.
UILayoutElement* AsLayoutElement(Component* c) { return detail::ComponentAs<UILayoutElement>(c); }

void LayoutNode(Transform* t) {
    for (Transform* child : t->children()) {
        GameObject* o = child->gameObject();
        if (o->activeSelf() && !o->isDestroyPending() && !UINodeParts::Of(o).isCanvas) LayoutNode(child);
    }
    for (const auto& c : t->gameObject()->components()) {
        if (IsPassivePart(c.get()) || !c->enabled()) continue;
        if (auto* l = AsLayoutElement(c.get())) l->ApplyLayout();
    }
}

}  // namespace

void UISystem::UpdateLayouts() {
    for (Canvas* c : UIRaycaster::SortedCanvases()) LayoutNode(c->transform());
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
