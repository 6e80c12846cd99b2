#pragma once
// The level window of the quick modes: every simple level in one row, all open, scrolled
// sideways as the campaign's. The selector grows to hold its columns.
#include "engine/ui/GridLayout.h"
#include "game/menus/LevelSelector.h"

namespace MyGame::UI {

class SimpleLevelSelector : public LevelSelector {
  public:
    SR_COMPONENT(SimpleLevelSelector)

    static constexpr int Rows = 1;  // the window scrolls sideways only

    engine::Ref<engine::GridLayout> layout;

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame::UI
