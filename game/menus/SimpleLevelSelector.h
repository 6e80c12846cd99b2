#pragma once
// The level window of the quick modes: every simple level in a grid of four columns, all open.
// The selector grows to hold its rows.
#include "engine/ui/GridLayout.h"
#include "game/menus/LevelSelector.h"

namespace MyGame::UI {

class SimpleLevelSelector : public LevelSelector {
  public:
    SR_COMPONENT(SimpleLevelSelector)

    static constexpr int Columns = 4;

    engine::Ref<engine::GridLayout> layout;

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame::UI
