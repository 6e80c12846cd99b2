/*
 * Fills the campaign's level list at start, handing the campaign catalogue and the player's locks
 * to the inherited CreateButtons.
 */
#include "game/menus/CampaignLevelSelector.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/core/GameDataManager.h"
#include "game/core/PlayerDataManager.h"

SR_REGISTER_COMPONENT(MyGame::UI::CampaignLevelSelector);

namespace MyGame::UI {

void CampaignLevelSelector::Start() {
    layout = GetComponent<engine::HorizontalLayout>();
    // Both managers must exist by now: their instances are used without a check.
    CreateButtons(Managers::GameDataManager::Instance()->CampaignLevelsData,
                  &Managers::PlayerDataManager::Instance()->CampaignLevelsLocked);
}

void CampaignLevelSelector::Fields(engine::FieldVisitor& v) {
    LevelSelector::Fields(v);
    SR_FIELD(v, layout);
}

}  // namespace MyGame::UI
