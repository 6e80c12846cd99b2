#pragma once
// The end-of-match panel: takes the steering away (every joystick is switched off), shows the
// result line and offers menu, restart and, after a reached campaign finish, the next level.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWindow.h"

namespace MyGame::UI::Panels {

class GameResultPanel : public engine::Component {
  public:
    SR_COMPONENT(GameResultPanel)

    engine::Ref<engine::UIText> ResultText;
    engine::Ref<engine::UIText> AssistText;  // names the assist the match was played with, if any
    engine::Ref<engine::UIButton> ToMenuButton;
    engine::Ref<engine::UIButton> RestartButton;
    engine::Ref<engine::UIButton> NextLevelButton;
    engine::Ref<engine::UIButton> WatchReplayButton;  // shown when the match has a replay

    // The text is shown unchanged ("You Win", "GOOD JOB!", ...).
    void Show(const std::string& resultText);
    // The word for `key` in the player's language; `english` when the table has none.
    void ShowWord(const std::string& key, const std::string& english);
    // The result is decided (reports read it) but the panel comes later (after a kill-cam).
    void Decide(const std::string& key, const std::string& english);
    // The result in English whatever the player's language (reports and scripts read it).
    const std::string& EnglishResult() const { return englishResult_; }
    void Hide();

    void Awake() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::UIWindow* Window();
    engine::Ref<engine::UIWindow> window_;
    std::string englishResult_;
};

}  // namespace MyGame::UI::Panels
