#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UILayoutElement.h"
#include "engine/ui/UINodeParts.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/UIWindow.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

void LayoutNode(Transform* t) {
    for (Transform* child : t->children()) {
        GameObject* o = child->gameObject();
        if (o->activeSelf() && !o->isDestroyPending() && !UINodeParts::Of(o).isCanvas) LayoutNode(child);
    }
    for (const auto& c : t->gameObject()->components()) {
        if (IsPassivePart(c.get()) || !c->enabled()) continue;
        if (auto* l = dynamic_cast<UILayoutElement*>(c.get())) l->ApplyLayout();
    }
}

}  // namespace

void UISystem::UpdateLayouts() {
    for (Canvas* c : UIRaycaster::SortedCanvases()) LayoutNode(c->transform());
}

void UISystem::BeginFrame() {
    if (backend_) Screen::SetSize(backend_->ViewSize());
    UpdateLayouts();
    events_.Process();
    UIRegistry::joysticks().ForEach([](Joystick* j) { j->PollDevices(); });
}

void UISystem::AfterUpdate(float) {
    float dt = Time::unscaledDeltaTime();
    UIRegistry::transitions().ForEach([dt](UIWindow* w) { w->Advance(dt); });
}

void UISystem::AfterLateUpdate() { UpdateLayouts(); }

void UISystem::Draw() {
    if (backend_ && drawInDrawHook) renderer_.DrawAll(*backend_);
}

void UISystem::SceneUnloading(Scene&) { events_.Reset(); }

}  // namespace engine
