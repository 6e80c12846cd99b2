#pragma once
// The survival kill count: "KILLS: n", shown and updated by the match logic.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWindow.h"

namespace MyGame::UI::Panels {

class KillsCounterPanel : public engine::Component {
  public:
    SR_COMPONENT(KillsCounterPanel)

    engine::Ref<engine::UIText> CounterText;

    void Show();
    void Hide();
    // Negative counts show as 0.
    void SetCounterValue(int value);
    static std::string Format(int value);

    // Shows 0 unless a count was written already: the panel's object may wake only when its
    // window is first switched on, after the match logic has written a count.
    void Awake() override;
    void Fields(engine::FieldVisitor& v) override { SR_FIELD(v, CounterText); }

  private:
    engine::UIWindow* Window();
    bool written_ = false;
    engine::Ref<engine::UIWindow> window_;
};

}  // namespace MyGame::UI::Panels
