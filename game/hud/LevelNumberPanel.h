#pragma once
// "LEVEL n" for the level being played, one-based: the campaign level in the campaign, the
// simple level in the other modes but survival, which shows "WAVE n" for the wave being fought.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWindow.h"

namespace MyGame::UI::Panels {

class LevelNumberPanel : public engine::Component {
  public:
    SR_COMPONENT(LevelNumberPanel)

    engine::Ref<engine::UIText> LevelNumberText;

    void Show();
    void Hide();
    // The line for the current mode and saved progress.
    static std::string CurrentLevelLine();
    // "WAVE n", for survival (whoever sends the waves tells the badge).
    static std::string WaveLine(int wave);
    void ShowWave(int wave);

    void Awake() override;
    void Start() override;
    void Fields(engine::FieldVisitor& v) override { SR_FIELD(v, LevelNumberText); }

  private:
    engine::UIWindow* Window();
    engine::Ref<engine::UIWindow> window_;
};

}  // namespace MyGame::UI::Panels
