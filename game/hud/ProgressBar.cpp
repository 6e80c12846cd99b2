/*
 * Turns a written value into what the bar shows: the fill box's width, the percentage text, the
 * icon's place and, if asked, the alpha. Awake measures the full-size box first, and SetFill
 * relies on those measures for the widths it sets later. With animation on, a tween calls SetFill
 * over time, while text, icon and alpha take the new value at once.
 */
#include "game/hud/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

SR_REGISTER_COMPONENT(MyGame::UI::Elements::ProgressBar);

namespace MyGame::UI::Elements {

void ProgressBar::CurrentValue(float value) {
    lastValue = currentValue;
    currentValue = engine::Mathf::Clamp01(value);
    if (animated) {
        // A new value starts a new tween without cancelling a running one.
        engine::Ref<ProgressBar> self(this);
        engine::Tween::Value(gameObject(), lastValue, currentValue, animationTime, [self](float f) {
            if (self) self->SetFill(f);
        }).WithEase(engine::Ease::CubicInOut);
    } else {
        SetFill(currentValue);
    }
    if (useAlpha) {
        for (engine::ShapeRenderer* r : {progressBarBackground.get(), progressBarScale.get()})
            if (r) r->color.a = currentValue;
    }
    text_ = FormatPercent(currentValue);
    if (auto* t = progressText.get()) t->text = text_;
    if (auto* icon = progressIcon.get()) {
        engine::Vector3 p = icon->transform()->localPosition();
        icon->transform()->setLocalPosition({currentValue * std::max(fullWidth_, 0.0f), p.y, p.z});
    }
}

void ProgressBar::Awake() {
    if (auto* fill = progressBarScale.get()) {
        fullWidth_ = fill->size.x;
        // A box 2 wide at offset 0 has its left edge at -1; at 0.25 SetFill makes it 0.5 wide with
        // its centre at -0.75, so the edge stays put.
        left_ = fill->offset.x - fullWidth_ * 0.5f;
    }
}

// 0.125 gives exactly 12.5 and becomes "12%", while 0.375 gives 37.5 and becomes "38%".
std::string ProgressBar::FormatPercent(float value) {
    // lrint follows the current rounding mode, which is round-half-to-even by default.
    long percent = std::lrint(value * 100.0f);
    return std::to_string(percent) + "%";
}

void ProgressBar::SetFill(float amount) {
    fillAmount_ = amount;
    auto* fill = progressBarScale.get();
    // Until Awake has measured the box, fullWidth_ is -1: the amount is remembered but the box
    // keeps its size, so Awake can still read the full width.
    if (!fill || fullWidth_ < 0) return;
    // Grow from the left edge: the box's centre sits half its width right of that edge.
    fill->size.x = fullWidth_ * amount;
    fill->offset.x = left_ + fill->size.x * 0.5f;
}

void ProgressBar::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, progressBarBackground);
    SR_FIELD(v, progressBarScale);
    SR_FIELD(v, progressText);
    SR_FIELD(v, progressIcon);
    SR_FIELD(v, animated);
    SR_FIELD(v, animationTime);
    SR_FIELD(v, useAlpha);
    SR_FIELD(v, currentValue);
    SR_FIELD(v, lastValue);
}

}  // namespace MyGame::UI::Elements
