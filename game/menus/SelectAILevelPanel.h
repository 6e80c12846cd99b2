#pragma once
// The AI level of the opponents, 1..10 on screen (kept as 0..9), wrapping at both ends.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIText.h"

namespace MyGame::UI {

class SelectAILevelPanel : public engine::Component {
  public:
    SR_COMPONENT(SelectAILevelPanel)

    static constexpr int maxAILevel = 10;

    engine::Ref<engine::UIText> aiLevelText;

    int SelectedLevel() const { return selectedLevel; }
    void SelectedLevel(int value);
    void NextLevel();
    void PreviousLevel();

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    int selectedLevel = 0;
};

}  // namespace MyGame::UI
