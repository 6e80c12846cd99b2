#pragma once
// MyGame::UI::UIPanel, the sliding panel: it rests at the anchored position it had at creation
// while hidden and slides to (0, 0) to show itself, over `effectTime` seconds of scaled time;
// without `effect` it is just switched on and off. (The window panel base of the same simple
// name lives in MyGame::UI::Panels; data knows this one as "SlidingUIPanel".)
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace MyGame::UI {

// Components below a sliding panel that want to know when it shows itself.
class OnShowHandler {
  public:
    virtual ~OnShowHandler() = default;
    virtual void OnShow() = 0;
};

class UIPanel : public engine::Component {
  public:
    SR_COMPONENT_NAMED(UIPanel, "SlidingUIPanel")

    bool effect = true;
    float effectTime = 0.3f;
    engine::Vector2 initialPos;
    engine::Vector2 direction;
    float distance = 0;
    engine::Ref<engine::RectTransform> PanelRect;

    void Show();
    void Close();
    bool sliding() const { return sliding_; }

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    void SlideTo(engine::Vector2 target);
    void Step(float dt);
    static void BroadcastOnShow(engine::GameObject& o);

    bool sliding_ = false;
    float progress_ = 0;
    int startedFrame_ = -1;
    engine::Vector2 from_, to_;
};

}  // namespace MyGame::UI
