#pragma once
// The campaign window's row of levels, in play order; a level still locked in the player record
// shows its lock and cannot be pressed.
#include "engine/ui/HorizontalLayout.h"
#include "game/menus/LevelSelector.h"

namespace MyGame::UI {

class CampaignLevelSelector : public LevelSelector {
  public:
    SR_COMPONENT(CampaignLevelSelector)

    engine::Ref<engine::HorizontalLayout> layout;

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace MyGame::UI
