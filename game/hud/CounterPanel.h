#pragma once
// The window of the count-down: its start freezes the fighters through the match logic, its end
// releases them and closes the window.
#include "engine/core/Ref.h"
#include "game/hud/Counter.h"
#include "game/hud/UIPanel.h"

namespace MyGame::UI::Panels {

class CounterPanel : public UIPanel {
  public:
    SR_COMPONENT(CounterPanel)

    engine::Ref<Counter> counter;

    // Bound to the counter's OnStart and OnEnd.
    void OnCountStart();
    void OnCountEnd();

    void Fields(engine::FieldVisitor& v) override { SR_FIELD(v, counter); }
};

}  // namespace MyGame::UI::Panels
