#pragma once
// A soft shadow under a text that changes at run time (the count-down, translated titles): the text
// element on this object follows the source's words, size, fitting and scale each frame, in its
// own colour and offset.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIText.h"

namespace MyGame::UI::Elements {

class TextShadow : public engine::Component {
  public:
    SR_COMPONENT(TextShadow)

    engine::Ref<engine::UIText> source;

    void LateUpdate() override;
    void Fields(engine::FieldVisitor& v) override { SR_FIELD(v, source); }
};

}  // namespace MyGame::UI::Elements
