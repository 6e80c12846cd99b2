#pragma once
// A fill bar: an image whose fill amount shows a value in 0..1, a percentage text and an
// optional icon riding along the bar. Callers only write CurrentValue.
//
// The bar is drawn in the world (the fighters carry theirs above the head): the fill is a box
// whose width is the fill amount times the background's width, kept flush with its left edge.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextMesh.h"

namespace MyGame::UI::Elements {

class ProgressBar : public engine::Component {
  public:
    SR_COMPONENT(ProgressBar)

    engine::Ref<engine::ShapeRenderer> progressBarBackground;
    engine::Ref<engine::ShapeRenderer> progressBarScale;
    engine::Ref<engine::TextMesh> progressText;
    engine::Ref<engine::GameObject> progressIcon;
    bool animated = false;
    float animationTime = 1.0f;
    bool useAlpha = false;
    float currentValue = 0, lastValue = 0;

    float CurrentValue() const { return currentValue; }
    void CurrentValue(float value);

    // What the bar draws now (the fill follows the tween while animated).
    float fillAmount() const { return fillAmount_; }
    const std::string& text() const { return text_; }

    // value * 100 rounded half to even, followed by "%".
    static std::string FormatPercent(float value);

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void SetFill(float amount);
    float fillAmount_ = 0;
    float fullWidth_ = -1;  // the fill box's width at full and its left edge, read on waking
    float left_ = 0;
    std::string text_ = "0%";
};

}  // namespace MyGame::UI::Elements
