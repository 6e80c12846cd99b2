/*
 * Moves a panel in and out by sliding its anchored position, or just switches its object on and
 * off when effect is false. Awake records the resting position that Close returns to, so it has to
 * run before the panel is moved. Show and Close both hand a target to SlideTo, which takes the
 * first step itself; Update takes the others until progress reaches 1.
 */
#include "game/hud/SlidingUIPanel.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

SR_REGISTER_COMPONENT(MyGame::UI::UIPanel);

namespace MyGame::UI {

void UIPanel::Awake() {
    PanelRect = GetComponent<engine::RectTransform>();
    if (PanelRect) initialPos = PanelRect->anchoredPosition;
    if (!effect) gameObject()->SetActive(false);
}

void UIPanel::Show() {
    sliding_ = false;
    if (effect) {
        SlideTo({0, 0});
    } else {
        gameObject()->SetActive(true);
        transform()->SetAsLastSibling();  // drawn over its siblings
    }
    BroadcastOnShow(*gameObject());
}

void UIPanel::Close() {
    sliding_ = false;
    if (effect)
        SlideTo(initialPos);
    else
        gameObject()->SetActive(false);
}

void UIPanel::SlideTo(engine::Vector2 target) {
    if (!PanelRect) PanelRect = GetComponent<engine::RectTransform>();
    if (!PanelRect) return;
    // Starting from the current position lets Close interrupt a Show halfway without a jump; the
    // way back still takes the full effectTime, however short it is.
    from_ = PanelRect->anchoredPosition;
    to_ = target;
    direction = to_ - from_;
    distance = direction.magnitude();
    progress_ = 0;
    sliding_ = true;
    startedFrame_ = engine::Time::frameCount();
    // The first step is taken in the frame the slide starts.
    Step(engine::Time::deltaTime());
}

// With effectTime 0.3 a dt of 0.03 adds 0.1, so a slide from y -400 to 0 has reached -360 after
// one step. A long frame can push progress_ past 1; the clamp keeps the panel from overshooting.
void UIPanel::Step(float dt) {
    // Zero time means the slide is already over.
    progress_ = effectTime > 0 ? progress_ + dt / effectTime : 1.0f;
    const float t = std::clamp(progress_, 0.0f, 1.0f);
    PanelRect->anchoredPosition = from_ + (to_ - from_) * t;
    if (progress_ >= 1) sliding_ = false;
}

void UIPanel::Update() {
    // Show in the same frame already stepped once; a slide started before this frame steps here.
    if (sliding_ && PanelRect) {
        if (startedFrame_ == engine::Time::frameCount()) return;
        Step(engine::Time::deltaTime());
    }
}

// Visits the panel's own object first and then its descendants, depth first.
void UIPanel::BroadcastOnShow(engine::GameObject& o) {
    for (const auto& c : o.components())
        if (auto* h = dynamic_cast<OnShowHandler*>(c.get())) h->OnShow();
    for (engine::Transform* child : o.transform()->children()) BroadcastOnShow(*child->gameObject());
}

void UIPanel::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, effect);
    SR_FIELD(v, effectTime);
    SR_FIELD(v, initialPos);
    SR_FIELD(v, direction);
    SR_FIELD(v, distance);
    SR_FIELD(v, PanelRect);
}

}  // namespace MyGame::UI
