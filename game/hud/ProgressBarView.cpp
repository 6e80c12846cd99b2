#include "game/hud/ProgressBarView.h"
#include "engine/core/ComponentRegistry.h"

SR_REGISTER_COMPONENT(MyGame::UI::Elements::ProgressBarView);

namespace MyGame::UI::Elements {

void ProgressBarView::LateUpdate() {
    const ProgressBar* b = bar.get();
    if (!b) return;
    const float amount = b->fillAmount();
    if (fill) fill->fillAmount = amount;
    // Copy only on change: the percentage changes a few times a second at most.
    if (label && label->text != b->text()) label->text = b->text();
    if (icon && fill) {
        const float width = fill->GetComponent<engine::RectTransform>()->size().x;
        icon->anchoredPosition.x = amount * width;
    }
}

void ProgressBarView::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, bar);
    SR_FIELD(v, fill);
    SR_FIELD(v, label);
    SR_FIELD(v, icon);
}

}  // namespace MyGame::UI::Elements
