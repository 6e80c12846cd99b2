#pragma once
// Keys and pads on the consent screen, as on the menus: the first key shows a gold halo behind
// the front panel's first button; Tab, Shift+Tab, the arrows or the d-pad move it through that
// panel's buttons (round and round), Enter, Space or A presses the one it is on. A key that
// finds the halo hidden only shows it, so a stray Enter never answers the question.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Utilities {

class GDPR;

class ConsentFocus : public engine::Component {
  public:
    SR_COMPONENT(ConsentFocus)

    engine::Ref<GDPR> screen;
    // Drawn behind the focused button, inside its panel, `margin` canvas units larger all round.
    engine::Ref<engine::RectTransform> halo;
    float margin = 10;

    engine::GameObject* focused() const { return focused_.get(); }
    bool visible() const { return visible_; }

    void Step(int by);  // +1 the next button, -1 the one before
    void Submit();

    void Update() override;
    void LateUpdate() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::GameObject* FrontPanel() const;
    void Collect(engine::GameObject* panel);

    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::GameObject> focused_;
    bool visible_ = false;
    std::vector<engine::GameObject*> buttons_;  // reused every frame
};

}  // namespace Utilities
