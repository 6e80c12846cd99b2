#pragma once
// Fades a whole subtree and can take it out of the pointer ray cast (a closing window).
#include "engine/core/Component.h"

namespace engine {

class UICanvasGroup final : public Component {
  public:
    SR_COMPONENT(UICanvasGroup)

    float alpha = 1;
    bool blocksRaycasts = true;

    void Fields(FieldVisitor& v) override {
        SR_FIELD(v, alpha);
        SR_FIELD(v, blocksRaycasts);
    }
};

}  // namespace engine
