#pragma once
// What the campaign and the simple level selectors share: a row of level buttons made from a
// button template inside a horizontal scroll view, and the arrows that scroll it by a share of
// the list (scrollCoef buttons' worth).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIScrollView.h"
#include "game/core/LevelsData.h"
#include "game/menus/LevelButton.h"

namespace MyGame::UI {

class LevelSelector : public engine::Component {
  public:
    engine::Ref<engine::UIScrollView> buttonsScrollRect;
    float scrollCoef = 3.5f;
    std::string buttonPrefab = "LevelButton";  // template with a LevelButton on its root
    std::vector<engine::Ref<LevelButton>> buttons;
    float scrollValue = 0;

    void OnLeftButtonClick();
    void OnRightButtonClick();

    void Fields(engine::FieldVisitor& v) override;

  protected:
    // Makes one button per level under this object; `locks` (may be null) gives the locks.
    void CreateButtons(const LevelsData& levels, const std::vector<bool>* locks);

  private:
    void ScrollTo(float target);
    engine::UIScrollbar* Scrollbar() const;
};

}  // namespace MyGame::UI
