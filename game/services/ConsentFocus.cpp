/*
 * Lets keys and gamepads move a halo over the buttons of the front consent panel and press the one
 * it marks. Update handles panel changes and input, and LateUpdate then places the halo, so it
 * shows the result of the same frame. A pointer press hides the halo but keeps the focus, and the
 * next key starts again on the first button. The button list is rebuilt at each step, so a button
 * disabled in the meantime is skipped.
 */
#include "game/services/ConsentFocus.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIButton.h"
#include "game/services/GDPR.h"

SR_REGISTER_COMPONENT(Utilities::ConsentFocus);

namespace Utilities {

using engine::GameObject;
using engine::GamepadButton;
using engine::Input;
using engine::Key;

namespace {

constexpr int Pads = 4;

bool PadDown(GamepadButton b) {
    for (int i = 0; i < Pads; ++i)
        if (Input::GetGamepadButtonDown(i, b)) return true;
    return false;
}

}  // namespace

// An answer panel opens over the question: the last one shown is in front.
GameObject* ConsentFocus::FrontPanel() const {
    if (!screen) return nullptr;
    // Ordered from front to back: the question may still be active under an answer panel, so it is
    // tested last.
    for (const engine::Ref<GameObject>* p : {&screen->PanelN, &screen->PanelY, &screen->PanelQ})
        if (*p && (*p)->activeInHierarchy()) return p->get();
    return nullptr;
}

void ConsentFocus::Collect(GameObject* panel) {
    buttons_.clear();
    if (!panel) return;
    // Looks at direct children, and their order is the order in which the focus moves.
    for (engine::Transform* c : panel->transform()->children()) {
        auto* b = c->gameObject()->GetComponent<engine::UIButton>();
        if (b && b->interactable && c->gameObject()->activeSelf()) buttons_.push_back(c->gameObject());
    }
}

void ConsentFocus::Step(int by) {
    GameObject* panel = FrontPanel();
    Collect(panel);
    if (buttons_.empty()) return;
    auto at = std::find(buttons_.begin(), buttons_.end(), focused_.get());
    // The step size is ignored while the halo is hidden or the focused button has left the list:
    // Left and Right then both land on the first button.
    if (!visible_ || at == buttons_.end()) {
        focused_ = buttons_.front();  // a key shows the halo where it starts
    } else {
        const int n = static_cast<int>(buttons_.size());
        const int i = static_cast<int>(at - buttons_.begin());
        // The added n keeps the index from going negative. With 3 buttons, -1 from index 0 gives
        // (-1 + 3) % 3 = 2, and +1 from index 2 wraps to 0.
        focused_ = buttons_[((i + by) % n + n) % n];
    }
    visible_ = true;
}

void ConsentFocus::Submit() {
    // Without a visible halo on an active button, the press just shows the focus, so the player
    // does not give an answer unseen.
    if (!visible_ || !focused_ || !focused_->activeInHierarchy()) {
        Step(0);
        return;
    }
    if (auto* b = focused_->GetComponent<engine::UIButton>()) b->Click();
}

void ConsentFocus::Update() {
    // A new panel in front starts again on its first button, the halo still shown.
    GameObject* panel = FrontPanel();
    // Also taken when the last panel closes: FrontPanel gives null, Step finds no buttons and the
    // focus stays empty.
    if (panel != panel_.get()) {
        panel_ = panel;
        focused_ = nullptr;
        if (visible_) Step(0);
    }
    const bool shift = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    // One chain, so a frame moves the focus once or presses once, even with several keys down
    // together.
    if (Input::GetKeyDown(Key::Tab))
        Step(shift ? -1 : 1);
    else if (Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::Down) ||
             PadDown(GamepadButton::DpadRight) || PadDown(GamepadButton::DpadDown))
        Step(1);
    else if (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::Up) || PadDown(GamepadButton::DpadLeft) ||
             PadDown(GamepadButton::DpadUp))
        Step(-1);
    else if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space) || PadDown(GamepadButton::A))
        Submit();
    // A pointer in use hides the halo again: it is for keys and pads.
    if (Input::GetPointerDown()) visible_ = false;
}

void ConsentFocus::LateUpdate() {
    if (!halo) return;
    GameObject* o = focused_.get();
    const bool show = visible_ && o && o->activeInHierarchy();
    if (halo->gameObject()->activeSelf() != show) halo->gameObject()->SetActive(show);
    if (!show) return;
    auto* target = o->GetComponent<engine::RectTransform>();
    if (!target) return;
    // A sibling of the button, drawn just before the panel's contents.
    engine::Transform* parent = o->transform()->parent();
    if (halo->transform()->parent() != parent) halo->transform()->SetParent(parent, false);
    halo->transform()->SetAsFirstSibling();
    halo->anchorMin = target->anchorMin;
    halo->anchorMax = target->anchorMax;
    halo->pivot = target->pivot;
    halo->anchoredPosition = target->anchoredPosition;
    // The margin counts twice on each axis: with a margin of 8, a size of 200 by 60 becomes 216 by
    // 76. A centred pivot spreads the extra evenly around the button.
    halo->sizeDelta = target->sizeDelta + engine::Vector2{2 * margin, 2 * margin};
}

void ConsentFocus::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, screen);
    SR_FIELD(v, halo);
    SR_FIELD(v, margin);
}

}  // namespace Utilities
