/*
 * Moves a keyboard and gamepad focus through the buttons of the front panel and draws a halo
 * behind the chosen one. Update first looks for a change of front panel, then turns the frame's
 * input into Step or Submit; LateUpdate shows, hides and places the halo from the result. The two
 * share focused_ and visible_: a button can stay focused while the halo is hidden, and the next
 * step then starts over from the first button. The button list is gathered again at each step, so
 * buttons may appear or go between key presses.
 */
#include "game/common/PanelFocus.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"

SR_REGISTER_COMPONENT(MyGame::UI::PanelFocus);

namespace MyGame::UI {

using engine::GameObject;
using engine::GamepadButton;
using engine::Input;
using engine::Key;

namespace {

const engine::Color Gold{1.0f, 0.8f, 0.22f, 1};

// Walks the tree parent first, which sets the order Tab follows. An inactive object ends its
// branch, so its children are left out too; a button that is not interactable is skipped, but the
// search goes on below it.
void CollectButtons(GameObject* o, std::vector<GameObject*>& out) {
    if (!o->activeSelf()) return;
    auto* b = o->GetComponent<engine::UIButton>();
    if (b && b->interactable) out.push_back(o);
    for (engine::Transform* c : o->transform()->children()) CollectButtons(c->gameObject(), out);
}

// A row or grid places every child it holds: the halo goes to the first parent that does not.
bool Arranges(engine::Transform* t) {
    return t->gameObject()->GetComponent<engine::HorizontalLayout>() ||
           t->gameObject()->GetComponent<engine::GridLayout>();
}

}  // namespace

engine::RectTransform* PanelFocus::BuildHalo(engine::Transform* parent, engine::Color inside, float width,
                                             float cornerRadius) {
    auto* halo = GameObject::Create("FocusHalo", parent)->AddComponent<engine::RectTransform>();
    auto* ring = halo->gameObject()->AddComponent<engine::UIImage>();
    ring->shape = engine::UIShape::RoundedRect;
    ring->cornerRadius = cornerRadius;
    ring->color = Gold;
    ring->raycastTarget = false;
    auto* inner = GameObject::Create("Inside", halo->transform())->AddComponent<engine::RectTransform>();
    inner->Stretch();
    // With a width of 4 the plate is 8 units smaller each way, which leaves a gold rim of 4 on
    // every side.
    inner->sizeDelta = {-2 * width, -2 * width};
    auto* plate = inner->gameObject()->AddComponent<engine::UIImage>();
    plate->shape = engine::UIShape::RoundedRect;
    // Taking the rim off the radius keeps the rim evenly wide round the corners: 12 with a width
    // of 4 gives 8.
    plate->cornerRadius = std::max(0.0f, cornerRadius - width);
    plate->color = inside;
    plate->raycastTarget = false;
    halo->gameObject()->SetActive(false);
    return halo;
}

bool PanelFocus::AnyPadDown(GamepadButton b) {
    for (int i = 0; i < engine::InputSystem::kMaxGamepads; ++i)
        if (Input::GetGamepadButtonDown(i, b)) return true;
    return false;
}

GameObject* PanelFocus::FrontPanel() const {
    // When several panels are open together, their order in the list decides.
    for (const engine::Ref<GameObject>& p : panels)
        if (p && p->activeInHierarchy()) return p.get();
    return nullptr;
}

void PanelFocus::Collect(GameObject* panel) {
    buttons_.clear();
    if (!panel) return;
    for (engine::Transform* c : panel->transform()->children()) CollectButtons(c->gameObject(), buttons_);
}

void PanelFocus::Step(int by) {
    Collect(FrontPanel());
    if (buttons_.empty()) return;
    auto at = std::find(buttons_.begin(), buttons_.end(), focused_.get());
    if (!visible_ || at == buttons_.end()) {
        focused_ = buttons_.front();  // a key shows the halo where it starts
    } else {
        const int n = static_cast<int>(buttons_.size());
        const int i = static_cast<int>(at - buttons_.begin());
        // The added n is for the negative remainder: from button 0 of 3, a step of -1 gives -1,
        // then 2.
        focused_ = buttons_[((i + by) % n + n) % n];
    }
    visible_ = true;
}

void PanelFocus::Submit() {
    // Step(0) picks a button without pressing it. This also covers a focused button that vanished
    // while the halo was shown.
    if (!visible_ || !focused_ || !focused_->activeInHierarchy()) {
        Step(0);
        return;
    }
    if (auto* b = focused_->GetComponent<engine::UIButton>()) b->Click();
}

void PanelFocus::Update() {
    // A new panel in front starts again on its first button, the halo still shown; with no
    // panel in front the keys belong to the screen behind.
    GameObject* panel = FrontPanel();
    if (panel != panel_.get()) {
        panel_ = panel;
        focused_ = nullptr;
        // With no panel in front this finds no buttons and leaves visible_ set, so the halo comes
        // back with the next panel.
        if (visible_) Step(0);
    }
    if (!panel) return;
    const bool shift = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    if (Input::GetKeyDown(Key::Tab))
        Step(shift ? -1 : 1);
    else if (Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::Down) ||
             AnyPadDown(GamepadButton::DpadRight) || AnyPadDown(GamepadButton::DpadDown))
        Step(1);
    else if (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::Up) ||
             AnyPadDown(GamepadButton::DpadLeft) || AnyPadDown(GamepadButton::DpadUp))
        Step(-1);
    else if (Input::GetKeyDown(Key::Return) || (spacePresses && Input::GetKeyDown(Key::Space)) ||
             AnyPadDown(GamepadButton::A))
        Submit();
    // A pointer in use hides the halo again: it is for keys and pads.
    if (Input::GetPointerDown()) visible_ = false;
}

void PanelFocus::LateUpdate() {
    if (!halo) return;
    GameObject* o = focused_.get();
    const bool show = visible_ && o && o->activeInHierarchy();
    if (halo->gameObject()->activeSelf() != show) halo->gameObject()->SetActive(show);
    if (!show) return;
    auto* target = o->GetComponent<engine::RectTransform>();
    if (!target) return;
    // Behind the button and everything beside it, in front of what holds them.
    engine::Transform* parent = o->transform()->parent();
    while (parent->parent() && Arranges(parent)) parent = parent->parent();
    auto* holder = parent->gameObject()->GetComponent<engine::RectTransform>();
    if (!holder) return;
    if (halo->transform()->parent() != parent) halo->transform()->SetParent(parent, false);
    halo->transform()->SetAsFirstSibling();
    const engine::Rect r = target->canvasRect();
    halo->SetAnchors({0, 0}, {0, 0});
    halo->pivot = {0.5f, 0.5f};
    // Anchored to the holder's minimum corner, the position is relative to it: a button centred at
    // 300, 200 in a holder starting at 100, 50 gives 200, 150.
    halo->anchoredPosition = r.center() - holder->canvasRect().min();
    halo->sizeDelta = {r.width + 2 * margin, r.height + 2 * margin};
}

void PanelFocus::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, panels);
    SR_FIELD(v, halo);
    SR_FIELD(v, margin);
    SR_FIELD(v, spacePresses);
}

}  // namespace MyGame::UI
