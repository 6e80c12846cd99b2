#pragma once
// One level of a level window: its picture, name and, for a locked campaign level, the lock over
// it. A press stores the level in the player record and loads the match scene; the random-level
// button (LevelIndex -1) draws a simple level and leaves every restart to draw again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

namespace MyGame::UI {

class LevelButton : public engine::Component {
  public:
    SR_COMPONENT(LevelButton)

    engine::Ref<engine::RectTransform> LevelImage;  // the picture goes in here
    engine::Ref<engine::GameObject> LockedPanel;
    engine::Ref<engine::UIText> LevelNameText;
    int LevelIndex = 0;  // -1: the random-level button

    bool Locked() const { return locked; }
    void Locked(bool value);
    // Puts an instance of the picture template into LevelImage (replacing the one there).
    void SetPicture(const std::string& pictureTemplate);

    void OnButtonClick();

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    bool locked = false;
    engine::Ref<engine::UIButton> button;
    engine::Ref<engine::GameObject> picture_;
};

}  // namespace MyGame::UI
