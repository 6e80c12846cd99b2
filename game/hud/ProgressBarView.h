#pragma once
// Puts a ProgressBar on the screen interface: the bar keeps its own value, easing and percentage,
// and this view copies what it shows into an interface image's fill and a text each frame. The
// bar itself draws in the world (the fighters carry theirs over their heads), so on a screen
// canvas it is left without world shapes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"  // completes the bar's icon reference
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/hud/ProgressBar.h"

namespace MyGame::UI::Elements {

class ProgressBarView : public engine::Component {
  public:
    SR_COMPONENT(ProgressBarView)

    engine::Ref<ProgressBar> bar;
    engine::Ref<engine::UIImage> fill;
    engine::Ref<engine::UIText> label;
    engine::Ref<engine::RectTransform> icon;  // rides along the fill's right end (optional)

    void LateUpdate() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame::UI::Elements
