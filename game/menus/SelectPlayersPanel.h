#pragma once
// The players window between a mode button and the match: it adapts itself to the mode each time
// it opens (caption, which sides show, whether a second person may join), holds both sides'
// selectors and the AI level, and on play goes on through the main menu; for Online it first
// pretends to search for an opponent for 3 to 5 seconds.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/hud/UIPanel.h"

namespace MyGame::UI::Panels {

class SelectPlayersPanel : public UIPanel {
  public:
    SR_COMPONENT(SelectPlayersPanel)

    engine::Ref<engine::UIText> caption;
    engine::Ref<engine::UIText> vsText;
    engine::Ref<engine::RectTransform> player1CustomizePanel;
    engine::Ref<engine::RectTransform> player2CustomizePanel;
    engine::Ref<engine::RectTransform> selectAILevelPanel;
    engine::Ref<engine::RectTransform> searchForOpponentPanel;
    engine::Ref<engine::UIButton> player2AddButton;
    engine::Ref<engine::UIButton> player2RemoveButton;
    engine::Ref<engine::UIButton> playButton;
    int searchOnlineGameCallID = 0;

    void OnPlayClick();
    void AddSecondPlayer();
    void RemoveSecondPlayer();
    void CancelSearchOnlineGame();
    void SetPlayButton(bool visible);
    void OnWindowOpen();

    bool searching() const;

    void OnEnable() override;
    void OnDisable() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    static void SetShown(engine::Component* c, bool shown);
    uint32_t openSubscription_ = 0;
};

}  // namespace MyGame::UI::Panels
